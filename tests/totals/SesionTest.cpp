// The session of receptions: opening, noting receptions and zeroings,
// closing, and the interval each received kind covers.

#include "BaseTotales.h"

#include "Glob740AjustesSesion.h"
#include "Reloj.h"
#include "Sesion.h"
#include "Totales.h"

using namespace Qt::StringLiterals;
using namespace GESTTOT;

namespace {

// Fixture that reads back a group's session row and the saved settings file.
class Sesion : public BaseTotales
{
protected:
    // Fields come in this order: zeroing moment, then the PLU mark, start and end, then the GRT
    // mark and end, then the OPH mark.
    QStringList sesion(int grupo)
    {
        return filas(u"SELECT PZERO, SS_PLU, DD_PLU, HT_PLU, SS_GRT, HT_GRT, SS_OPH FROM Sesiones "
                     "WHERE CODGPO = ?"_s,
                     {grupo});
    }
    // Read as Latin-1 because the key looked for below has an accented letter.
    QString ini() { return QString::fromLatin1(carpeta.leer(u"QT740.INI"_s)); }
};

TEST_F(Sesion, AbrirSesionBorraLasMarcasYAnotaElMomento)
{
    db.Execute(u"UPDATE Sesiones SET SS_PLU = 1, SS_GRT = 1, SS_OPH = 1"_s);
    // The 450 milliseconds must be dropped: the opening is noted as 10:30:07 sharp.
    Reloj::fijar(QDateTime(QDate(2024, 3, 15), QTime(10, 30, 7, 450)));
    bool ok = false;
    AbrirSesion(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GLOB740::EstadoSesion, 1);
    EXPECT_EQ(GLOB740::InicioSesion, dia(2024, 3, 15, 10, 30, 7));
    EXPECT_EQ(GLOB740::FechaCero, GLOB740::InicioSesion);
    EXPECT_EQ(filas(u"SELECT SS_PLU, SS_GRT, SS_OPH FROM Sesiones"_s),
              (QStringList{u"false|false|false"_s, u"false|false|false"_s}));
    EXPECT_TRUE(ini().contains(u"SesiónAbier=  1\r\n"_s)) << ini().toStdString();

    // Already open: nothing changes.
    db.Execute(u"UPDATE Sesiones SET SS_PLU = 1"_s);
    // One minute on, an opening moment taken again by mistake would show.
    Reloj::avanzar(60000);
    AbrirSesion(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(GLOB740::InicioSesion, dia(2024, 3, 15, 10, 30, 7));
    EXPECT_EQ(filas(u"SELECT SS_PLU FROM Sesiones"_s), (QStringList{u"true"_s, u"true"_s}));

    CerrarSesion();
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
    const QString cerrada = ini();
    AbrirSesion(ok);
    EXPECT_TRUE(ok);
    EXPECT_NE(ini(), cerrada); // each change is saved
}

TEST_F(Sesion, AbrirSesionQueFallaAvisaYNoCambiaElEstado)
{
    // Without its table the clearing of the marks fails, so the session must stay closed.
    db.Execute(u"DROP TABLE Sesiones"_s);
    bool ok = true;
    AbrirSesion(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
    EXPECT_EQ(guion.preguntas().size(), 1);
}

TEST_F(Sesion, UnaRecepcionCubreDesdeLaPuestaACeroHastaElInicioDeLaSesion)
{
    bool ok = false;
    AbrirSesion(ok); // 10:30
    ASSERT_TRUE(ok);
    const QString apertura = u"2024-03-15T10:30:00.000"_s;

    // A zeroing during the session stamps the session's opening, not now.
    Reloj::avanzar(3600 * 1000);
    AnotarSesion(1, 6);
    EXPECT_EQ(GLOB740::EstadoSesion, 1);
    // The reception of PLU totals: inbox emptied, then noted.
    fila(u"TOTPLU"_s, 0, 1, 10, 1);
    // The order matters: emptying the inbox sets DD_PLU to the zeroing moment and clears HT_PLU,
    // which the note then fills. The other way round the end would be lost.
    BorrarTotales(0, 1, 16);
    AnotarSesion(1, 16);
    EXPECT_EQ(GLOB740::EstadoSesion, 2);
    // Zeroing, start and end all equal the opening, though the clock already says 11:30.
    EXPECT_EQ(sesion(1), QStringList{u"%1|true|%1|%1|false|-|false"_s.arg(apertura)});
    // Other groups and kinds are not touched.
    EXPECT_EQ(sesion(2), QStringList{u"-|false|-|-|false|-|false"_s});

    // Unknown kinds change nothing.
    const QStringList antes = sesion(1);
    AnotarSesion(1, 22);
    AnotarSesion(1, 5);
    EXPECT_EQ(sesion(1), antes);
}

TEST_F(Sesion, SinSesionAbiertaSeAnotaElMomentoPresente)
{
    Reloj::fijar(dia(2024, 3, 16, 9, 5, 30));
    // With no session open, the reception gets its end moment but neither the mark in SS_GRT nor a
    // change of state.
    AnotarSesion(2, 17);
    AnotarSesion(2, 6);
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
    const QString ahora = u"2024-03-16T09:05:30.000"_s;
    EXPECT_EQ(sesion(2), QStringList{u"%1|false|-|-|false|%1|false"_s.arg(ahora)});
}

} // namespace
