// Reading macro and schedule files: the one rule for numbers and dates, task
// and schedule lines, and whole files with their blocks and markers.

#include "ConLocale.h"
#include "Glob740Idioma.h"
#include "Macros.h"
#include "Volcado.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The Spanish locale lasts as long as the test object. SetUp sets the decimal comma again before
// each test, because the separator is a global and the number test leaves it as a point.
class Lectura : public ::testing::Test
{
protected:
    void SetUp() override { GLOB740::SepDecimal = u","_s; }
    ConLocale locale{kEspana};
};

// Checks EsNumero and ValorNumero together. Outer spaces, a sign and a point at either end are
// accepted; exponents, &H forms, inner spaces, marks and a second separator are not. "12,6" counts
// as a number while its value is 12, so a caller that needs the decimals cannot rely on the comma.
TEST_F(Lectura, NumerosPorLaReglaUnica)
{
    struct Caso
    {
        const char16_t *texto;
        bool numero;
        double valor;
    };
    for (const Caso &c : {
             Caso{u"12", true, 12},
             Caso{u" 0003 ", true, 3},
             Caso{u"-12", true, -12},
             Caso{u"+1.5", true, 1.5},
             Caso{u"7.", true, 7},
             Caso{u".5", true, 0.5},
             Caso{u"12,6", true, 12}, // the regional separator; Val stops at it
             Caso{u"1.2.3", false, 0},
             Caso{u"1,2.3", false, 0},
             Caso{u"", false, 0},
             Caso{u"-", false, 0},
             Caso{u"1e5", false, 0},
             Caso{u"&H10", false, 0},
             Caso{u"1 2", false, 0},
             Caso{u"%1", false, 0},
         }) {
        const QString t = QString::fromUtf16(c.texto);
        EXPECT_EQ(Macros::EsNumero(t), c.numero) << t.toStdString();
        // The value is compared for accepted texts alone; the 0 in the other rows is only filler.
        if (c.numero) {
            EXPECT_EQ(Macros::ValorNumero(t), c.valor) << t.toStdString();
        }
    }
    // With a point as the separator the same "12,6" is refused: the comma passes only while it is
    // the regional separator.
    GLOB740::SepDecimal = u"."_s;
    EXPECT_FALSE(Macros::EsNumero(u"12,6"_s));
}

TEST_F(Lectura, FechasDiaMesAnioEnCualquierLocale)
{
    struct Caso
    {
        const char16_t *texto;
        const char16_t *fecha; // "" when not a date
    };
    // Two-digit years fall in either century: 01 is 2001 and 45 is 1945. A four-digit year such as
    // 0099 is refused. A time alone gets the day 30/12/1899, and the missing seconds of "8:05"
    // become 00. The day must exist, so 29/02 passes in 2004 and fails in 2003, and only slashes
    // separate the parts.
    const Caso casos[] = {
        {u"05/03/2001", u"2001-03-05 00:00:00"},
        {u"5/3/01", u"2001-03-05 00:00:00"},
        {u"5/3/45", u"1945-03-05 00:00:00"},
        {u"29/02/2004", u"2004-02-29 00:00:00"},
        {u"05/03/2001 8:05", u"2001-03-05 08:05:00"},
        {u" 05/03/2001  08:05:09 ", u"2001-03-05 08:05:09"},
        {u"8:05", u"1899-12-30 08:05:00"},
        {u"23:59:59", u"1899-12-30 23:59:59"},
        {u"29/02/2003", u""},
        {u"13/13/2001", u""},
        {u"2001-03-05", u""},
        {u"05-03-2001", u""},
        {u"05/03/0099", u""},
        {u"25:00", u""},
        {u"10:60:00", u""},
        {u"05/03/2001x", u""},
        {u"#1", u""},
        {u"", u""},
    };
    // The second locale puts the month first, yet the same table must hold: 05/03/2001 stays 5
    // March, and 13/13/2001 does not become valid by swapping its parts.
    for (const QLocale &l : {kEspana, QLocale(QLocale::English, QLocale::UnitedStates)}) {
        ConLocale otro(l);
        for (const Caso &c : casos) {
            // An invalid date is turned into an empty text, which is what the refused rows expect.
            const QDateTime f = Macros::LeerFecha(QString::fromUtf16(c.texto));
            EXPECT_EQ(f.isValid() ? f.toString(u"yyyy-MM-dd hh:mm:ss"_s) : QString(),
                      QString::fromUtf16(c.fecha))
                << QString::fromUtf16(c.texto).toStdString() << " " << l.name().toStdString();
        }
    }
}

// CortarToken returns the part before the separator and leaves the remainder in the caller's line,
// both without outer spaces: "  uno , dos,tres  " gives "uno" and leaves "dos,tres". With no
// separator left the whole rest is the token and the line ends empty. One more call gives an empty
// text, so an empty result does not tell an empty field from the end of the line.
TEST_F(Lectura, CortarToken)
{
    QString linea = u"  uno , dos,tres  "_s;
    EXPECT_EQ(Macros::CortarToken(linea, u","_s), u"uno"_s);
    EXPECT_EQ(linea, u"dos,tres"_s);
    EXPECT_EQ(Macros::CortarToken(linea, u","_s), u"dos"_s);
    EXPECT_EQ(Macros::CortarToken(linea, u","_s), u"tres"_s);
    EXPECT_TRUE(linea.isEmpty());
    EXPECT_EQ(Macros::CortarToken(linea, u","_s), QString());
}

// The code is the number stored as the verb in a record, and 0 means unknown. Letter case counts,
// so "cerrar" gives 0, and the whole word must match: "SUMA" is not taken for SUMAR.
TEST_F(Lectura, CodigosDeVerbos)
{
    EXPECT_EQ(Macros::CodigoSesion(u"CERRAR"_s), 3);
    EXPECT_EQ(Macros::CodigoSesion(u"cerrar"_s), 0);
    EXPECT_EQ(Macros::CodigoControl(u"ESPERA"_s), 1);
    EXPECT_EQ(Macros::CodigoPeriodo(u"SEL. ULTIMO"_s), 5);
    EXPECT_EQ(Macros::CodigoPeriodo(u"DESACUMULAR"_s), 9);
    EXPECT_EQ(Macros::CodigoPeriodo(u"SUMA"_s), 0);
    EXPECT_EQ(Macros::CodigoExportar(u"TOTALIZA"_s), 1);
}

// One line or file text: whether it loads, and the dump of its task and
// schedule lists.
struct CasoCarga
{
    const char16_t *texto;
    bool ok;
    // The expected dump of the tasks; a text that does not load must give N, a null.
    const char16_t *tareas;
    // Not looked at when ok is false, since the schedules must then keep their earlier value.
    const char16_t *horarios;
};

// A line of no known class ends a run of bare tasks quietly, and what came before it is kept.
// Inside a block the same line rejects the whole text: "hola" after S:ABRIR loads without markers
// and fails between them. A T, S or C line with an unknown verb is rejected wherever it is read,
// while P and E lines take one as verb 0. After the block's end nothing more is read, so a bad
// C:NADA there does no harm.
TEST_F(Lectura, CargaDeLineasYFicheros)
{
    // In the dumps i marks a whole-number code, T and F are flags, N is a null and E an empty
    // element or list. Missing fields are treated by verb: "T:TX_ZERO,3" takes its flag as F,
    // "T:TXPLUS,ALL" fails without its codes, and "P:SELECCIONAR,2,#1" repeats #1 in its last
    // field. P:BORRAR is lenient, turning "x" into 0 and an unusable second date into the first,
    // whereas P:CREAR with a mark for a date fails.
    const CasoCarga casos[] = {
        // Class by the first letter, in exact letter case.
        {u"TRANSMITIR: TX_HORA,1", true, u"[[i1,i7,1,N,N,N,E]]", u"E"},
        {u"tarea: TX_HORA,1", true, u"E", u"E"},
        {u"X:TX_HORA,1", true, u"E", u"E"},
        // TAREA: parameters, flags and marks.
        {u"T:TXPLUS,ALL", false, u"N", u""},
        {u"T:TX_HORA,ALL", true, u"[[i1,i7,'ALL',N,N,N,E]]", u"E"},
        {u"T:TXPLUS,%G,,%D,%H", true, u"[[i1,i1,'%G',F,'%D','%H',E]]", u"E"},
        {u"T:TXPLUS,G1,,0,1", false, u"N", u""},
        {u"T:TXPLUS,0003, Sí, 0000000, 9999999", true, u"[[i1,i1,3,T,0,9999999,E]]", u"E"},
        {u"T:RXPLUS , 12 , SÍ , 1 , 2", true, u"[[i1,i16,12,T,1,2,E]]", u"E"},
        {u"T:T_PRECI,-2, yes, 1.5, 7", true, u"[[i1,i11,-2,T,1.5,7,E]]", u"E"},
        {u"T:TX_ZERO,3, Sí", true, u"[[i1,i6,3,T,E,E,E]]", u"E"},
        {u"T:TX_ZERO,3", true, u"[[i1,i6,3,F,E,E,E]]", u"E"},
        {u"T:TX_HORA,%12", false, u"N", u""},
        {u"T:TX_HORA,$A", false, u"N", u""},
        {u"T:TX_HORA,#1", false, u"N", u""},
        {u"T:TX_HORA,all", false, u"N", u""},
        {u"T:NADA,1", false, u"N", u""},
        {u"T", false, u"N", u""},
        // SESIÓN and CONTROL need a known verb.
        {u"S:NADA", false, u"N", u""},
        {u"C:NADA", false, u"N", u""},
        {u"S:ABRIR", true, u"[[i2,i1,N,N,N,E,E]]", u"E"},
        {u"S:CERRAR,VENTAS %1, Sí, No", true, u"[[i2,i3,'VENTAS %1',T,F,E,E]]", u"E"},
        {u"S:CERRAR", true, u"[[i2,i3,'',F,F,E,E]]", u"E"},
        {u"C:ESPERA, 4, Sí", true, u"[[i3,i1,4,T,E,E,E]]", u"E"},
        {u"C:ESPERA,%R, No", true, u"[[i3,i1,'%R',F,E,E,E]]", u"E"},
        {u"C:ESPERA,x", false, u"N", u""},
        // PERIODOS accepts an unknown verb.
        {u"P:LIMPIAR", true, u"[[i4,i3,E,E,E,E,E]]", u"E"},
        {u"P:NADA", true, u"[[i4,i0,E,E,E,E,E]]", u"E"},
        {u"P:SELECCIONAR,2,#1", true, u"[[i4,i4,2,'#1','#1',E,E]]", u"E"},
        {u"P:BORRAR,3,01/02/2004,29/02/2004",
         true,
         u"[[i4,i2,3,2004-02-01 00:00:00,2004-02-29 00:00:00,E,E]]",
         u"E"},
        {u"P:BORRAR,x,01/02/2004,#2",
         true,
         u"[[i4,i2,0,2004-02-01 00:00:00,2004-02-01 00:00:00,E,E]]",
         u"E"},
        {u"P:ACUMULAR,2", true, u"[[i4,i6,2,E,E,E,E]]", u"E"},
        {u"P:DESACUMULAR,4 años", true, u"[[i4,i9,4,E,E,E,E]]", u"E"},
        {u"P:CREAR,1,05/03/2001,,VENTAS",
         true,
         u"[[i4,i1,[i1,2001-03-05 00:00:00,2001-03-05 23:59:59],'VENTAS',E,E,E]]",
         u"E"},
        {u"P:CREAR,5,01/03/2001 10:30,02/03/2001,X",
         true,
         u"[[i4,i1,[i5,2001-03-01 10:30:00,2001-03-02 00:00:00],'X',E,E,E]]",
         u"E"},
        {u"P:CREAR,1,#1,,VENTAS", false, u"N", u""},
        {u"P:CREAR,5,01/03/2001,#2,VENTAS", false, u"N", u""},
        // EXPORTAR accepts any verb.
        {u"E:TOTALIZA, No, Sí, VENTAS$A ", true, u"[[i5,i1,F,T,'VENTAS$A',E,E]]", u"E"},
        {u"E:OTRO", true, u"[[i5,i0,F,F,'',E,E]]", u"E"},
        // NOPER keeps the rest of the line whole.
        {u"N:%1,Grupo, o ALL", true, u"[[i6,'%1,Grupo, o ALL',E,E,E,E,E]]", u"E"},
        // Schedule lines before the block only.
        {u"08:00:00;Sí,No,No,No,No,No,Sí;@\r\n@INICIO BATCH\r\nS:ABRIR\r\n@FINAL BATCH",
         true,
         u"[[i2,i1,N,N,N,E,E]]",
         u"[[1899-12-30 08:00:00,T,F,F,F,F,F,T]]"},
        {u"08:00:00;Sí,No,No,No,No,No,Sí;@\r\n23:30:00;No,No,No,No,No,No,No;@",
         true,
         u"E",
         u"[[1899-12-30 08:00:00,T,F,F,F,F,F,T],[1899-12-30 23:30:00,F,F,F,F,F,F,F]]"},
        {u"08:00:00;SÍ,No,No,No,No,No,Sí;@\r\n25:00:00;Sí,No,No,No,No,No,Sí;@", true, u"E", u"E"},
        {u"08:00:00;Sí,No,No,No,No,No;@\r\n08:00:00;Sí,No,No,No,No,No,No,No;@", true, u"E", u"E"},
        {u"8:00:00;Sí,No,No,No,No,No,Sí;@\r\nS:ABRIR", true, u"[[i2,i1,N,N,N,E,E]]", u"E"},
        {u"08:00:00;Sí,No,No,No,No,No,Sí;NOCHE\r\nS:ABRIR", true, u"[[i2,i1,N,N,N,E,E]]", u"E"},
        {u"@INICIO BATCH\r\n08:00:00;Sí,No,No,No,No,No,Sí;@\r\n@FINAL BATCH", false, u"N", u""},
        // Blocks and markers.
        {u"@INICIO BATCH\r\nS:ABRIR\r\n\r\nS:OLVIDAR\r\n@FINAL BATCH\r\nC:NADA",
         true,
         u"[[i2,i1,N,N,N,E,E],[E,E,E,E,E,E,E],[i2,i2,N,N,N,E,E]]",
         u"E"},
        {u"@INICIO BATCH comentario\r\nS:ABRIR\r\n@FINAL BATCH de verdad",
         true,
         u"[[i2,i1,N,N,N,E,E]]",
         u"E"},
        {u"@INICIO BATCH\r\n@FINAL BATCH", true, u"E", u"E"},
        {u"@INICIO BATCH\r\nS:ABRIR", false, u"N", u""},
        {u"@INICIO BATCH\r\n", false, u"N", u""},
        {u"@INICIO BATCH\r\nS:ABRIR\r\n@INICIO BATCH\r\n@FINAL BATCH", false, u"N", u""},
        {u"@FINAL BATCH\r\n@INICIO BATCH\r\nS:ABRIR\r\n@FINAL BATCH", false, u"N", u""},
        {u"@INICIO BATCH\r\nS:ABRIR\r\nhola\r\n@FINAL BATCH", false, u"N", u""},
        {u"@INICIO BATCH\r\nS:ABRIR\r\nS:NADA\r\n@FINAL BATCH", false, u"N", u""},
        // An empty line left before the block is skipped.
        {u"08:00:00;Sí,No,No,No,No,No,Sí;@\r\n\r\n  \r\n@INICIO BATCH\r\nS:ABRIR\r\n@FINAL BATCH",
         true,
         u"[[i2,i1,N,N,N,E,E]]",
         u"[[1899-12-30 08:00:00,T,F,F,F,F,F,T]]"},
        // Bare tasks run to the end or to a line of no class.
        {u"S:ABRIR\r\n\r\nS:OLVIDAR",
         true,
         u"[[i2,i1,N,N,N,E,E],[E,E,E,E,E,E,E],[i2,i2,N,N,N,E,E]]",
         u"E"},
        {u"S:ABRIR\r\nhola\r\nC:NADA", true, u"[[i2,i1,N,N,N,E,E]]", u"E"},
        {u"S:ABRIR\r\n@FINAL BATCH", false, u"N", u""},
        {u"S:ABRIR\r\n@INICIO BATCH\r\n@FINAL BATCH", false, u"N", u""},
        // Line ends of a Linux editor, or none at the end.
        {u"08:00:00;Sí,No,No,No,No,No,Sí;@\n@INICIO BATCH\nS:ABRIR\n@FINAL BATCH\n",
         true,
         u"[[i2,i1,N,N,N,E,E]]",
         u"[[1899-12-30 08:00:00,T,F,F,F,F,F,T]]"},
        {u"", true, u"E", u"E"},
    };
    for (const CasoCarga &c : casos) {
        const QString texto = QString::fromUtf16(c.texto);
        // Both start with a text, so the checks can tell a value that LeerMacro set from one it
        // left alone. After a failure the tasks are a null and the schedules still say "antes".
        QVariant tareas = u"antes"_s, horarios = u"antes"_s;
        EXPECT_EQ(Macros::LeerMacro(texto, tareas, horarios), c.ok) << texto.toStdString();
        EXPECT_EQ(volcado(tareas), QString::fromUtf16(c.tareas)) << texto.toStdString();
        // Nothing is handed out on failure.
        EXPECT_EQ(c.ok ? volcado(horarios) : horarios.toString(),
                  c.ok ? QString::fromUtf16(c.horarios) : u"antes"_s)
            << texto.toStdString();
    }
}

// Schedule lines read the same under any regional settings, in the words of
// any language the program has: a file written with "Yes" keeps working in
// Spanish, one written with "Sí" elsewhere. Letter case still counts.
TEST_F(Lectura, PalabrasDeHorarioDeCualquierIdioma)
{
    // The word is judged for each day, so one line may mix languages: "Sí,No,Yes" sets the first
    // and third days. "sí" and "YES" are not words of any language here because of their letter
    // case, and one such word drops the whole schedule line.
    const struct
    {
        const char16_t *dias;
        const char16_t *horarios;
    } casos[] = {
        {u"Sí,No,No,No,No,No,Sí", u"[[1899-12-30 08:00:00,T,F,F,F,F,F,T]]"},
        {u"Yes,No,No,No,No,No,Yes", u"[[1899-12-30 08:00:00,T,F,F,F,F,F,T]]"},
        {u"Oui,Non,Non,Non,Non,Non,Oui", u"[[1899-12-30 08:00:00,T,F,F,F,F,F,T]]"},
        {u"Sí,No,Yes,No,No,No,No", u"[[1899-12-30 08:00:00,T,F,T,F,F,F,F]]"},
        {u"sí,No,No,No,No,No,No", u"E"},
        {u"YES,No,No,No,No,No,No", u"E"},
    };
    // Each row is read under each machine locale, and the expected dump has no locale of its own:
    // the result must not vary with the machine.
    for (const QLocale &maquina : kMaquinas) {
        const ConLocale l(maquina);
        for (const auto &c : casos) {
            // The schedule line stands before a complete block, the place where schedules are
            // read. A refused line does not reject the text, so LeerMacro must return true for
            // each row, and only the schedule dump shows the difference.
            const QString texto = u"08:00:00;"_s + QString::fromUtf16(c.dias) +
                                  u";@\r\n@INICIO BATCH\r\nS:ABRIR\r\n@FINAL BATCH\r\n"_s;
            QVariant tareas, horarios;
            EXPECT_TRUE(Macros::LeerMacro(texto, tareas, horarios));
            EXPECT_EQ(volcado(horarios), QString::fromUtf16(c.horarios))
                << texto.toStdString() << " " << maquina.name().toStdString();
        }
    }
}

// LeerTarea succeeds in both cases but gives different results. A line of no known class gives an
// empty variant, that is, no record, while an empty line gives a record of seven empty elements
// that holds its place in the list.
TEST_F(Lectura, LineaDeTareaSinClaseOVacia)
{
    QString linea = u"hola: X"_s;
    // Starts with a value, so that the empty result below proves LeerTarea replaced it.
    QVariant r = 1;
    EXPECT_TRUE(Macros::LeerTarea(linea, r));
    EXPECT_EQ(volcado(r), u"E"_s);
    // The line is used up even when no record comes out of it.
    EXPECT_TRUE(linea.isEmpty());
    linea.clear();
    EXPECT_TRUE(Macros::LeerTarea(linea, r));
    EXPECT_EQ(volcado(r), u"[E,E,E,E,E,E,E]"_s);
}

// Two functions with different strictness. LeerHorario reads the content and takes a short time
// such as "7:15" and any last part; EsLineaHorario looks at the shape alone.
TEST_F(Lectura, LineaDeHorario)
{
    QVariant r;
    EXPECT_TRUE(Macros::LeerHorario(u"7:15;No,No,No,No,No,Sí,Sí;CUALQUIERA"_s, r));
    EXPECT_EQ(volcado(r), u"[1899-12-30 07:15:00,F,F,F,F,F,T,T]"_s);
    // An empty text is not an error: it succeeds and gives an empty variant in place of a record.
    EXPECT_TRUE(Macros::LeerHorario(QString(), r));
    EXPECT_EQ(volcado(r), u"E"_s);
    // The time must be readable and each day must be a known word; "Si" without its accent is
    // enough to refuse the line.
    EXPECT_FALSE(Macros::LeerHorario(u"ya;No,No,No,No,No,Sí,Sí;@"_s, r));
    EXPECT_FALSE(Macros::LeerHorario(u"07:15;No,No,No,No,No,Si,Sí;@"_s, r));
    // The letters a to g are no day words, yet they pass, so a line of the right shape may still
    // fail in LeerHorario. The shape needs seven day parts and an @ as the very last character: a
    // space after it, or six parts, is refused.
    EXPECT_TRUE(Macros::EsLineaHorario(u"07:15:00;a,b,c,d,e,f,g;@"_s));
    EXPECT_FALSE(Macros::EsLineaHorario(u"07:15:00;a,b,c,d,e,f,g;@ "_s));
    EXPECT_FALSE(Macros::EsLineaHorario(u"07:15:00;a,b,c,d,e,f;@"_s));
}

// Follows the same rule as a text that does not load: the tasks become a null and the schedules
// keep the 2 they had. A caller must look at the result before using the schedules, which may be
// left from an earlier file.
TEST_F(Lectura, FicheroIlegibleNoEntregaNada)
{
    QVariant tareas = 1, horarios = 2;
    EXPECT_FALSE(Macros::CargarMacro(u"/no/existe/NADA.AUT"_s, tareas, horarios));
    EXPECT_EQ(volcado(tareas), u"N"_s);
    EXPECT_EQ(horarios, QVariant(2));
}

// Types 1 to 4 widen the first date to its day, week, month or year and ignore the second. Type 5
// keeps both moments as given, with their times.
TEST_F(Lectura, PeriodoMacro)
{
    // A Wednesday in the middle of its week, month and year, with a time, so that each type has
    // both ends to move.
    const QDateTime miercoles(QDate(2004, 2, 18), QTime(15, 20));
    const QDateTime otro(QDate(2004, 3, 2), QTime(9, 0));
    struct Caso
    {
        int tipo;
        const char16_t *periodo;
    };
    // The week runs from Monday the 16th to Sunday the 22nd, and February ends on the 29th because
    // 2004 is a leap year. Ends fall at 23:59:59, the last second of the day and not the next
    // midnight.
    for (const Caso &c : {
             Caso{1, u"[i1,2004-02-18 00:00:00,2004-02-18 23:59:59]"},
             Caso{2, u"[i2,2004-02-16 00:00:00,2004-02-22 23:59:59]"},
             Caso{3, u"[i3,2004-02-01 00:00:00,2004-02-29 23:59:59]"},
             Caso{4, u"[i4,2004-01-01 00:00:00,2004-12-31 23:59:59]"},
             Caso{5, u"[i5,2004-02-18 15:20:00,2004-03-02 09:00:00]"},
         })
        EXPECT_EQ(volcado(Macros::PeriodoMacro(c.tipo, miercoles, otro)),
                  QString::fromUtf16(c.periodo))
            << c.tipo;

    // From an editor's controls: the list's position and the two texts.
    EXPECT_EQ(volcado(Macros::PeriodoDeControles(1, u"18/02/2004"_s, u"nada"_s)),
              u"[i2,2004-02-16 00:00:00,2004-02-22 23:59:59]"_s);
    // The list position counts from 0 and the type from 1, so position 4 is type 5 and position 1
    // above is type 2. Type 5 takes the second text with its time, while a date alone starts at
    // midnight.
    EXPECT_EQ(volcado(Macros::PeriodoDeControles(4, u"18/02/2004"_s, u"20/02/2004 12:00"_s)),
              u"[i5,2004-02-18 00:00:00,2004-02-20 12:00:00]"_s);
    // The second text matters for type 5 only: "nada" gives a null here, yet did no harm to the
    // week above.
    EXPECT_EQ(volcado(Macros::PeriodoDeControles(4, u"18/02/2004"_s, u"nada"_s)), u"N"_s);
    // The first text must be a date for type 1 too. A mark such as #1 gives a null, and the valid
    // second date does not stand in for it.
    EXPECT_EQ(volcado(Macros::PeriodoDeControles(0, u"#1"_s, u"18/02/2004"_s)), u"N"_s);
}

} // namespace
