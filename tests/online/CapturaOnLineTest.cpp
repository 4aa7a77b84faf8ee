#include "BaseCaptura.h"

#include "CapturaOnLine.h"
#include "GestOnLine.h"

using namespace Qt::StringLiterals;
using namespace CapturaOnLine;

namespace {

// code, PLU, quantity, amount, ticket, operator, scale, price, two unread
// characters, date DDMMYYYY, time HHMMSS.
QByteArray registro(const char *codigo,
                    const char *plu = "0000123",
                    const char *impor = "000001250",
                    const char *opera = "03",
                    const char *fecha = "15032024",
                    const char *hora = "103045")
{
    return QByteArray(codigo) + plu + "00250" + impor + "00042" + opera + "02" + "000000500" +
           "XX" + fecha + hora;
}

} // namespace

TEST(DecodificadorOnLine, TodosLosCamposDeUnRegistroCompleto)
{
    const QByteArray dat = registro("01");
    ASSERT_EQ(dat.size(), 57);
    RegistroTransaccion esperado;
    esperado.linea = {QDateTime(QDate(2024, 3, 15), QTime(10, 30, 45)), 2, 1, 123, 250, 500, 1250};
    esperado.opera = 3;
    esperado.numTK = 42;
    EXPECT_EQ(LeerRegistro(dat, kAhora), esperado);
}

TEST(DecodificadorOnLine, CamposNumericos)
{
    const struct
    {
        QByteArray texto;
        int pos, largo;
        qint32 valor;
    } casos[] = {
        {"000001250", 1, 9, 1250},
        {"999999999", 1, 9, 999999999},
        {"0000-1250", 1, 9, -1250},
        {"-1250", 1, 5, -1250},
        {"00000-000", 1, 9, 0},
        {"000A-1250", 1, 9, 0},
        {"00-12-50", 1, 8, 0},
        {"0000-", 1, 5, 0},
        {"9E+99", 1, 5, 0},
        {"&H7FFF", 1, 6, 0},
        {"1D300", 1, 5, 0},
        {" 1250", 1, 5, 0},
        {"12.50", 1, 5, 0},
        {"1250 ", 1, 5, 0},
        {"9999999999", 1, 10, 0}, // beyond 32 bits
        {"-2147483648", 1, 11, 0},
        {"2147483647", 1, 10, 2147483647},
        {"xx0042yy", 3, 4, 42},
        {"0042", 3, 5, 42}, // cut short: what is there
        {"0042", 5, 2, 0},  // past the end
        {"", 1, 2, 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CampoNumerico(c.texto, c.pos, c.largo), c.valor)
            << c.texto.constData() << " at " << c.pos;
}

TEST(DecodificadorOnLine, FechaYHora)
{
    const QDateTime ahora = kAhora;
    const struct
    {
        const char *fecha;
        const char *hora;
        QDateTime valor;
    } casos[] = {
        {"29022024", "235959", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
        {"01011999", "000000", QDateTime(QDate(1999, 1, 1), QTime(0, 0))},
        {"31022024", "120000", ahora}, // 31 February
        {"29022023", "120000", ahora}, // not a leap year
        {"15132024", "120000", ahora},
        {"15032024", "250000", ahora},
        {"15032024", "126000", ahora},
        {"1503202A", "120000", ahora},
        {"15/03/24", "120000", ahora},
        {"15032024", "12:00 ", ahora},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LeerRegistro(registro("01", "0000123", "000001250", "03", c.fecha, c.hora), ahora)
                      .linea.fecha,
                  c.valor)
            << c.fecha << " " << c.hora;
}

TEST(DecodificadorOnLine, UnRegistroCorto)
{
    // Up to the operator: the rest reads 0, the date is the current moment.
    RegistroTransaccion esperado;
    esperado.linea = {kAhora, 0, 1, 123, 250, 0, 1250};
    esperado.opera = 3;
    esperado.numTK = 42;
    EXPECT_EQ(LeerRegistro(registro("01").left(30), kAhora), esperado);
    EXPECT_EQ(LeerRegistro(registro("01").left(55), kAhora).linea.fecha, kAhora);
    EXPECT_EQ(LeerRegistro(QByteArray(), kAhora), (RegistroTransaccion{{kAhora}, 0, 0}));
}

// ---------------------------------------------------------------- the record path

namespace {

class Recibo : public BaseCaptura
{
protected:
    void SetUp() override
    {
        BaseCaptura::SetUp();
        GestOnLine::AbrirEnLinea();
    }
};

} // namespace

TEST_F(Recibo, CadaCodigoLlegaASuOperacion)
{
    const struct
    {
        const char *codigo;
        Accion accion;
        QStringList abiertas; // of operator 3, "linea|tipoT"
        int docs;             // closed tickets after it
    } pasos[] = {
        {"01", Accion::Insertada, {u"1|1"_s}, 0},
        {"02", Accion::Insertada, {u"1|1"_s, u"2|2"_s}, 0},
        {"08", Accion::Anulada, {u"2|2"_s}, 0},             // cancels line 1, kind 1
        {"08", Accion::Insertada, {u"2|2"_s, u"3|8"_s}, 0}, // no kind 1 left: kept as a line
        {"15", Accion::Cerrado, {}, 1},
        {"16", Accion::Reabierto, {u"2|2"_s, u"3|8"_s}, 0},
        {"99", Accion::Insertada, {u"2|2"_s, u"3|8"_s, u"4|99"_s}, 0},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.codigo);
        const ResultadoRegistro r = ReciboRegistro(1, registro(p.codigo));
        EXPECT_TRUE(r.guardado);
        EXPECT_EQ(r.accion, p.accion);
        EXPECT_EQ(filas(u"SELECT linea, tipoT FROM TikAbier WHERE grupo = 1 AND opera = 3 "
                        "ORDER BY linea"_s),
                  p.abiertas);
        EXPECT_EQ(filas(u"SELECT DISTINCT docID FROM Transacs"_s).size(), p.docs);
    }
    // What the store keeps of a line: every field of the record.
    EXPECT_EQ(filas(u"SELECT grupo, opera, linea, fecha, balan, tipoT, cdPLU, canti, preci, impor "
                    "FROM TikAbier WHERE linea = 4"_s),
              QStringList{u"1|3|4|2024-03-15T10:30:45.000|2|99|123|250|500|1250"_s});
}

TEST_F(Recibo, LosContadoresDeCierreYReapertura)
{
    abierta(1, 7, 1, linea(1, 5)); // another operator's line stays open
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ReciboRegistro(1, registro("01")).guardado);

    ResultadoRegistro r = ReciboRegistro(1, registro("15"));
    EXPECT_EQ(r.accion, Accion::Cerrado);
    EXPECT_EQ(r.antes, 4);
    EXPECT_EQ(r.despues, 1);
    EXPECT_EQ(r.tickets, 1);
    EXPECT_EQ(r.transacciones, 3);
    EXPECT_TRUE(r.cambianCerrados());

    r = ReciboRegistro(1, registro("16"));
    EXPECT_EQ(r.accion, Accion::Reabierto);
    EXPECT_EQ(r.despues, 4);
    EXPECT_EQ(r.tickets, -1);
    EXPECT_EQ(r.transacciones, -3);

    // The operator has open lines again: the reopening finds nothing to do.
    r = ReciboRegistro(1, registro("16"));
    EXPECT_TRUE(r.guardado);
    EXPECT_EQ(r.accion, Accion::Ninguna);
    EXPECT_EQ(r.tickets, 0);
    EXPECT_EQ(r.transacciones, 0);
    EXPECT_FALSE(r.cambianCerrados());

    // Nor does one for an operator who never closed a ticket.
    r = ReciboRegistro(1, registro("16", "0000123", "000001250", "09"));
    EXPECT_EQ(r.accion, Accion::Ninguna);
    EXPECT_EQ(r.tickets, 0);
    EXPECT_EQ(r.despues, 4);
}

TEST_F(Recibo, RegistrosMalosSeGuardanIgual)
{
    ASSERT_TRUE(
        ReciboRegistro(1, registro("01", "0000123", "0000-1250", "03", "31022024")).guardado);
    ASSERT_TRUE(ReciboRegistro(1, registro("01", "0000123", "000A-1250")).guardado);
    ASSERT_TRUE(ReciboRegistro(1, registro("01").left(30)).guardado);
    EXPECT_EQ(filas(u"SELECT linea, impor, fecha, balan FROM TikAbier ORDER BY linea"_s),
              (QStringList{u"1|-1250|2024-03-15T10:30:00.000|2"_s,
                           u"2|0|2024-03-15T10:30:45.000|2"_s,
                           u"3|1250|2024-03-15T10:30:00.000|0"_s}));
}

TEST_F(Recibo, UnErrorDeLaBaseNoDejaNadaYNoSeLanza)
{
    for (int i = 0; i < 5; ++i)
        ReciboRegistro(1, registro("01"));
    const QStringList antes = abiertas();
    db.Execute(u"CREATE TRIGGER rechazo BEFORE INSERT ON Transacs WHEN NEW.linea = 3 "
               "BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    ResultadoRegistro r;
    EXPECT_NO_THROW(r = ReciboRegistro(1, registro("15")));
    EXPECT_FALSE(r.guardado);
    EXPECT_EQ(r.accion, Accion::Ninguna);
    EXPECT_EQ(r.antes, 5);
    EXPECT_EQ(r.despues, 5);
    EXPECT_EQ(r.tickets, 0);
    EXPECT_EQ(r.transacciones, 0);
    EXPECT_EQ(abiertas(), antes);
    EXPECT_EQ(cerradas(), QStringList{});

    // A closed store: reported, not thrown.
    GestOnLine::CerrarEnLinea();
    EXPECT_NO_THROW(r = ReciboRegistro(1, registro("01")));
    EXPECT_FALSE(r.guardado);
    EXPECT_EQ(abiertas(), antes);
}

// A close the scale sends again (our acknowledgement lost, then a restart on
// either side, so with a new sequence) is acknowledged once more and stored
// once; a close that differs in any of group, scale, operator, ticket number
// or moment is a ticket of its own.
TEST_F(Recibo, UnCierreRepetidoSeGuardaUnaVez)
{
    // Ticket at 24 (5 digits), scale at 31 (2).
    const auto con = [](QByteArray dat, int pos, const QByteArray &campo) {
        return dat.replace(pos - 1, campo.size(), campo);
    };
    const QByteArray cierre = registro("15");
    ASSERT_TRUE(ReciboRegistro(1, registro("01")).guardado);
    ASSERT_EQ(ReciboRegistro(1, cierre).accion, Accion::Cerrado);
    const QStringList cerradasAntes = cerradas();

    ResultadoRegistro r = ReciboRegistro(1, cierre);
    EXPECT_TRUE(r.guardado);
    EXPECT_EQ(r.accion, Accion::Ninguna);
    EXPECT_EQ(r.tickets, 0);
    EXPECT_EQ(r.transacciones, 0);
    EXPECT_EQ(cerradas(), cerradasAntes);

    const struct
    {
        const char *que;
        qint16 grupo;
        QByteArray dat;
    } otros[] = {
        {"group", 2, cierre},
        {"ticket", 1, con(cierre, 24, "00043")},
        {"operator", 1, registro("15", "0000123", "000001250", "04")},
        {"scale", 1, con(cierre, 31, "05")},
        {"moment", 1, registro("15", "0000123", "000001250", "03", "15032024", "103046")},
    };
    qsizetype lineas = cerradasAntes.size();
    for (const auto &o : otros) {
        SCOPED_TRACE(o.que);
        r = ReciboRegistro(o.grupo, o.dat);
        EXPECT_TRUE(r.guardado);
        EXPECT_EQ(r.accion, Accion::Cerrado);
        EXPECT_EQ(cerradas().size(), ++lineas);
    }
    // Sales lines keep their rule: the same line twice is two lines.
    ASSERT_TRUE(ReciboRegistro(1, registro("01")).guardado);
    ASSERT_TRUE(ReciboRegistro(1, registro("01")).guardado);
    EXPECT_EQ(abiertas().size(), 2);
}
