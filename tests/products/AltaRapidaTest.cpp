// Fast creation without its window: the code composed from the prefix, the
// field checks, the keys of a price cell, the settings it reads back, and
// the new PLU stored with its stock rows in one piece.

#include "AltaRapida.h"
#include "BasePLUs.h"

#include "Cp1252.h"
#include "Glob740Ajustes.h"
#include "Glob740Ini.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"

#include <QFile>

using namespace Qt::StringLiterals;
using namespace AltaRapida;

// A code is the prefix followed by the typed number, padded with zeros to 7 digits in all. Prefix
// 12 leaves room for 5, so "43" becomes "00043" and the code 1200043.
TEST(AltaRapidaCodigo, ComposicionConYSinPrefijo)
{
    struct Caso
    {
        QString prefijo, texto;
        // No value means that the text is refused, which is not the same as an empty code.
        std::optional<QString> codigo;
    };
    // "1300043" has 7 digits like an already composed code, but it does not start with 12, so it
    // counts as typed text and does not fit. "0000043" fits because only its "43" counts.
    const Caso casos[] = {
        {u""_s, u"42"_s, u"0000042"_s},
        {u"12"_s, u"43"_s, u"1200043"_s},
        {u"12"_s, u"12345"_s, u"1212345"_s},
        {u"02"_s, u"5"_s, u"0200005"_s},
        // A code already composed stays as it is: no second prefix.
        {u"12"_s, u"1200043"_s, u"1200043"_s},
        {u""_s, u"0000042"_s, u"0000042"_s},
        // Leading zeros of what was typed do not count against the room.
        {u"12"_s, u"0000043"_s, u"1200043"_s},
        // Never more than 7 digits.
        {u"12"_s, u"123456"_s, std::nullopt},
        {u"12"_s, u"1300043"_s, std::nullopt},
        {u""_s, u"12345678"_s, std::nullopt},
        {u""_s, u""_s, std::nullopt},
        {u""_s, u"4a"_s, std::nullopt},
        {u""_s, u"-4"_s, std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CodigoCompuesto(c.prefijo, c.texto), c.codigo)
            << c.prefijo.toStdString() << " / " << c.texto.toStdString();
    // The room left for typing is 7 less the length of the prefix.
    EXPECT_EQ(LargoTecleado(QString()), 7);
    EXPECT_EQ(LargoTecleado(u"12"_s), 5);

    // The composed code must be above 2, so 3 is the first one accepted without a prefix. The
    // empty text and "x" fail earlier, because they give no code at all.
    for (const char *t : {"0", "1", "2", "", "x"})
        EXPECT_FALSE(CodigoValido(QString(), QString::fromLatin1(t))) << t;
    EXPECT_TRUE(CodigoValido(QString(), u"3"_s));
    EXPECT_TRUE(CodigoValido(u"02"_s, u"0"_s)) << "0200000 is above 2";
}

// The field checks work on the text of the window, so empty text and leading zeros need an answer
// of their own.
TEST(AltaRapidaCodigo, ComprobacionesDeCampos)
{
    // Formats go from 1 to 20 and are judged by value, not by length: "05" is accepted as 5 and
    // "00" is refused as 0.
    for (const char *t : {"0", "21", "", "00"})
        EXPECT_FALSE(FormatoValido(QString::fromLatin1(t))) << t;
    for (const char *t : {"1", "20", "05"})
        EXPECT_TRUE(FormatoValido(QString::fromLatin1(t))) << t;
    EXPECT_FALSE(EsNumero(QString()));
    EXPECT_TRUE(EsNumero(u"0"_s));
    EXPECT_TRUE(EsNumero(u"365"_s));
    // Empty text pads to "00", the same as a zero.
    EXPECT_EQ(DosDigitos(QString()), u"00"_s);
    EXPECT_EQ(DosDigitos(u"7"_s), u"07"_s);
    EXPECT_EQ(DosDigitos(u"12"_s), u"12"_s);
}

TEST(AltaRapidaCodigo, UnidadRecordadaSoloSiEsPosicionDeLaLista)
{
    // The setting is global and other tests read it, so it is put back at the end.
    const QVariant antes = GLOB740::CamposAltaValor;
    // Positions 0 to 2 are valid, as a number or as text, since "1" gives 1. Anything else gives
    // -1, no selection. "x" must not turn into 0, which is a real position.
    const std::pair<QVariant, int> casos[] = {
        {-1, -1}, {0, 0}, {2, 2}, {u"1"_s, 1}, {3, -1}, {-2, -1}, {u"x"_s, -1}, {QVariant(), -1}};
    for (const auto &[v, esperado] : casos) {
        // The unit is the first of the six remembered values; the others stay empty.
        GLOB740::CamposAltaValor = QVariantList{v, u""_s, u""_s, u""_s, u""_s, u""_s};
        EXPECT_EQ(UnidadRecordada(), esperado) << v.toString().toStdString();
    }
    GLOB740::CamposAltaValor = antes;
}

// Each row is one key pressed in a price cell, with the text the cell must hold afterwards.
TEST(AltaRapidaCodigo, TeclasDeUnaCelda)
{
    struct Caso
    {
        const char *celda;
        // Tells whether typing has already begun in the cell. On "123" the digit 5 gives "5" when
        // it has not, and "1235" when it has.
        bool iniciada;
        int tecla;
        char car;
        const char *sep;
        bool decimales;
        // No value means that the cell does not take the key, as with "a" or the minus sign. A key
        // taken without effect, like a ninth digit, gives back the same text instead.
        std::optional<QString> resultado;
    };
    const QString sep = u","_s;
    // The limit of 8 characters includes the separator: it still fits after 7 digits but not after
    // 8. Delete sets the whole cell to "0", while Backspace removes just the last character and
    // leaves an empty cell empty.
    const Caso casos[] = {
        {"123", false, Qt::Key_5, '5', ",", true, u"5"_s},   // first digit replaces
        {"123", true, Qt::Key_5, '5', ",", true, u"1235"_s}, // then appends
        {"1234567", true, Qt::Key_8, '8', ",", true, u"12345678"_s},
        {"12345678", true, Qt::Key_9, '9', ",", true, u"12345678"_s}, // 8 at most
        {"12", true, Qt::Key_Delete, 0, ",", true, u"0"_s},
        {"12", true, Qt::Key_Backspace, '\b', ",", true, u"1"_s},
        {"", false, Qt::Key_Backspace, '\b', ",", true, u""_s},
        {"12", true, Qt::Key_Period, '.', ",", true, u"12,"_s}, // either key gives the separator
        {"12", true, Qt::Key_Comma, ',', ",", true, u"12,"_s},
        {"12,5", true, Qt::Key_Period, '.', ",", true, u"12,5"_s}, // a second one ignored
        {"12", true, Qt::Key_Period, '.', ",", false, u"12"_s},    // no decimals: ignored
        {"1234567", true, Qt::Key_Comma, ',', ",", true, u"12345678"_s.left(7) + sep},
        {"12345678", true, Qt::Key_Comma, ',', ",", true, u"12345678"_s},
        {"12", true, Qt::Key_A, 'a', ",", true, std::nullopt},
        {"12", false, Qt::Key_Minus, '-', ",", true, std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TeclaCelda(QString::fromLatin1(c.celda),
                             c.iniciada,
                             c.tecla,
                             QChar(char16_t(c.car)),
                             QString::fromLatin1(c.sep),
                             c.decimales),
                  c.resultado)
            << c.celda << " key " << c.tecla;
}

// The settings of fast creation as the file gives them back.
class AjustesAltaRapida : public BasePLUs
{
};

// Prices outside 1 to 3 return to 3 and tariffs outside 1 to 8 return to 8, each on its own, so
// one bad line does not spoil the rest of the file.
TEST_F(AjustesAltaRapida, ValoresFueraDeRangoVuelvenALosDeFabrica)
{
    const QString ruta = carpeta.ruta(u"OTRO.INI"_s);
    struct Caso
    {
        QString lineas;
        int precios, tarifas;
        QVariantList modos;
        QString prefijo;
    };
    // In the first case the six modes are the 11th to 16th values of the grid line: 7, -1, 2, 1,
    // 0, 3 become 0, 0, 2, 1, 0, 0, because just 0 to 2 are kept. Its 7-digit prefix would leave
    // no room for typing and is dropped, while "02" in the second case keeps its zero because it
    // is read as text.
    const Caso casos[] = {
        {u"NúmPreciosAlta= 0\r\nNúmTarifasAlta= 9\r\n"
         "ParrillaRápida= 1,1,2,1,1,0,0,0,0,0,7,-1,2,1,0,3,2,05,,,,\r\n"
         "PrefijoCódigos= 1234567\r\n"_s,
         3,
         8,
         {0, 0, 2, 1, 0, 0},
         QString()},
        {u"NúmPreciosAlta= 4\r\nNúmTarifasAlta= 0\r\nPrefijoCódigos= 02\r\n"_s,
         3,
         8,
         {0, 0, 0, 0, 0, 0},
         u"02"_s},
        {u"NúmPreciosAlta= 1\r\nNúmTarifasAlta= 8\r\nPrefijoCódigos=\r\n"_s,
         1,
         8,
         {0, 0, 0, 0, 0, 0},
         QString()},
        {u"NúmPreciosAlta= 3\r\nNúmTarifasAlta= 1\r\n"_s, 3, 1, {0, 0, 0, 0, 0, 0}, QString()},
    };
    for (const Caso &c : casos) {
        // Starts each case from the defaults, so a key missing from one file is not answered by
        // the value read in the case before.
        MAIN7401::PonerValoresPorDefecto();
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The key names have accented letters, so they are written in the code page the program
        // reads, not in UTF-8.
        f.write(Cp1252::aBytes(c.lineas));
        f.close();
        ASSERT_TRUE(GLOB740::LeerIniDe(ruta));
        EXPECT_EQ(GLOB740::PreciosAlta, c.precios) << c.lineas.toStdString();
        EXPECT_EQ(GLOB740::TarifasAlta, c.tarifas) << c.lineas.toStdString();
        EXPECT_EQ(GLOB740::CamposAltaModo.toList(), c.modos) << c.lineas.toStdString();
        EXPECT_EQ(GLOB740::PrefijoAlta, c.prefijo) << c.lineas.toStdString();
    }
    // The last file has no grid line, so the default applies and no unit is remembered.
    EXPECT_EQ(UnidadRecordada(), -1);
}

// Storing: a database with a second warehouse.
class AltaAlmacenes : public BasePLUs
{
protected:
    void SetUp() override
    {
        // The base class opens the database, so it has to run first. Warehouse 7 is the one whose
        // stock row is refused in the last test.
        BasePLUs::SetUp();
        db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (7, 'SEGUNDO')"_s);
    }
    int filasStock(int seccion, qint32 codigo)
    {
        // A stored PLU has one row here for each warehouse, so with two warehouses a complete
        // creation gives 2.
        return valor(u"SELECT COUNT(*) FROM MovsAlm WHERE SECCION=? AND CODIGO=?"_s,
                     {seccion, codigo})
            .toInt();
    }
    Articulo articulo(const QString &codigo)
    {
        // The fields hold text as typed in the window, so "04" and "05" must later become 4 and 5.
        // Prices are left empty for the tests that do not need them.
        Articulo a;
        a.seccion = 2;
        a.codigo = codigo;
        a.nombre = u"NUEVO"_s;
        a.unidad = 2;
        a.depto = u"04"_s;
        a.formato = u"05"_s;
        a.barras = QString();
        a.dias1 = u"3"_s;
        a.dias2 = u"10"_s;
        return a;
    }
};

TEST_F(AltaAlmacenes, FilaNuevaConLosValoresDeLaVentana)
{
    Articulo a = articulo(u"42"_s);
    // Two prices in three tariffs; the cell of price 3 and tariff 8 lies
    // outside the configured grid.
    a.precios = {{u"12,5"_s, u""_s, u"9"_s}, {u"7"_s, u"x"_s, u""_s}, {u"1"_s, u"2"_s, u"3"_s}};
    // The prices are listed by tariff and then by price, the reverse of Precio(price, tariff). The
    // "7" in the second row is therefore Precio(0, 1), stored as 700 hundredths. With a 2 by 2
    // grid the "9" and the whole third row must be ignored.
    const PLU p = FilaNueva(a, 2, 2);
    EXPECT_EQ(p.Seccion, 2);
    EXPECT_EQ(p.CodPLU, 42);
    EXPECT_EQ(p.NomPLU, u"NUEVO"_s);
    EXPECT_EQ(p.Cada, 2);
    EXPECT_EQ(p.Depto, 4);
    EXPECT_EQ(p.Formato, 5);
    EXPECT_EQ(p.PfxBar, QString());
    EXPECT_EQ(p.NumDias1, 3);
    EXPECT_EQ(p.NumDias2, 10);
    EXPECT_EQ(p.Precio(0, 0), 1250);
    EXPECT_EQ(p.Precio(1, 0), 0) << "empty cell";
    EXPECT_EQ(p.Precio(0, 1), 700);
    EXPECT_EQ(p.Precio(1, 1), 0) << "no number";
    EXPECT_EQ(p.Precio(2, 0), 0) << "outside the grid";
    EXPECT_EQ(p.Precio(0, 2), 0) << "outside the grid";
    EXPECT_TRUE(p.MdfPre);
    // Nothing in articulo() sets these; FilaNueva supplies them for a new PLU.
    EXPECT_EQ(p.Barras, 1);
    EXPECT_EQ(p.Tara, 1);
    EXPECT_EQ(p.Coste, 0);
    EXPECT_TRUE(p.TextoEtq.isEmpty());

    Alta(db, p);
    EXPECT_EQ(valor(u"SELECT NOMPLU FROM PLUSES WHERE SECCION=2 AND CODPLU=42"_s), u"NUEVO"_s);
    EXPECT_EQ(valor(u"SELECT PFX_BAR FROM PLUSES WHERE SECCION=2 AND CODPLU=42"_s), u""_s);
    // One stock row for each of the two warehouses. The sum below adds absolute values, so that
    // amounts of opposite sign cannot cancel out and pass for zero.
    EXPECT_EQ(filasStock(2, 42), 2);
    EXPECT_EQ(valor(u"SELECT SUM(ABS(Inicial)+ABS(Entrada)+ABS(Compra)+ABS(Salida)+ABS(Venta)+"
                    "ABS(Merma)) FROM MovsAlm WHERE SECCION=2 AND CODIGO=42"_s)
                  .toInt(),
              0);
}

// Code 3 of section 2 is already CERDO from the base class. The failure must be reported as a
// duplicate key, with the old name intact and no stock row added.
TEST_F(AltaAlmacenes, CodigoRepetidoNoGuardaNada)
{
    const qint64 antes = valor(u"SELECT COUNT(*) FROM MovsAlm"_s).toLongLong();
    try {
        Alta(db, FilaNueva(articulo(u"3"_s), 3, 8));
        ADD_FAILURE() << "a code the section has was stored";
    } catch (const ErrorBD &e) {
        EXPECT_EQ(e.numero(), ErrorBD::ClaveDuplicada);
    }
    EXPECT_EQ(valor(u"SELECT NOMPLU FROM PLUSES WHERE SECCION=2 AND CODPLU=3"_s), u"CERDO"_s);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM MovsAlm"_s).toLongLong(), antes);
}

// The trigger makes the stock row of warehouse 7 fail. Neither the PLU nor a row for the other
// warehouse may remain, because Alta stores them all in one transaction.
TEST_F(AltaAlmacenes, UnFalloEnElStockNoDejaElPLUSinFilas)
{
    // The engine refuses the stock row of the second warehouse.
    db.Execute(u"CREATE TRIGGER NoStock BEFORE INSERT ON MovsAlm WHEN NEW.CODALM = 7 "
               "BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    EXPECT_THROW(Alta(db, FilaNueva(articulo(u"42"_s), 3, 8)), ErrorEjecucion);
    EXPECT_FALSE(valor(u"SELECT COUNT(*) FROM PLUSES WHERE SECCION=2 AND CODPLU=42"_s).toInt());
    EXPECT_EQ(filasStock(2, 42), 0);
    // A failed Alta must also end its transaction; one left open would enclose whatever is stored
    // next.
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
}
