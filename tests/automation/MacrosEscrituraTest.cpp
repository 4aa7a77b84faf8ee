// Writing task and schedule lines and whole macro files, byte for byte, and
// the files of the Windows program read, written back and read again, also
// under another locale.

#include "CarpetaPrueba.h"
#include "ConLocale.h"
#include "Conversiones.h"
#include "DiscoPequeno.h"
#include "FicheroTexto.h"
#include "FinesDeLinea.h"
#include "Glob740Idioma.h"
#include "Literal.h"
#include "Macros.h"
#include "Volcado.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Pads a record with empty variants up to kElementosTarea, so a test need give only the leading
// elements. The padding is an empty variant and not Nulo(): the dumps tell the two apart, as E and
// N.
QVariant tarea(QVariantList e)
{
    while (e.size() < Macros::kElementosTarea)
        e.append(QVariant());
    return e;
}

// Arguments run year, month, day and then the time, midnight unless given: dia(2001, 3, 5) is 5
// March 2001 at 00:00:00, and dia(2004, 2, 1, 10) is 1 February 2004 at 10:00.
QDateTime dia(int a, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, n, s));
}

// Reads the file undecoded, for comparison byte for byte. If it cannot be opened the test is
// marked as failed but goes on with an empty array.
QByteArray bytesDe(const char *nombre)
{
    QFile f(QStringLiteral(QT740_TEST_DATA "/") + QLatin1String(nombre));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre;
    return f.readAll();
}

// The locale is a member, so it is in place before SetUp runs and lives until the test ends. SetUp
// then sets the decimal comma, a global that a test here changes on its way.
class Escritura : public ::testing::Test
{
protected:
    void SetUp() override { GLOB740::SepDecimal = u","_s; }
    ConLocale locale{kEspana};
};

// A written line and what it reads back to: the same record dump, and the
// same line when written again.
void idaYVuelta(const QVariant &registro, const QString &linea)
{
    // The record read back is judged by the line it writes, not against registro, because writing
    // can lose detail. The name "  VENTAS$A.EXP " is written without its outer spaces, and a
    // period that starts at 10:00 is written with its date alone; the records may differ while the
    // line stays the same.
    EXPECT_EQ(Macros::TextoTarea(registro), linea);
    // LeerTarea eats the text it is given, so it gets a copy and linea is kept for the last
    // comparison.
    QString resto = linea;
    QVariant leido;
    ASSERT_TRUE(Macros::LeerTarea(resto, leido)) << linea.toStdString();
    EXPECT_EQ(Macros::TextoTarea(leido), linea);
}

// Padding depends on the field: group 3.0 becomes 0003 and code 0.0 becomes 0000000, while a wait
// limit of 4.0 is just 4. A space follows the comma before flags and codes, but not before the
// group or the fields of a period line.
TEST_F(Escritura, LosTresEjemplos)
{
    const QVariant null = Conversiones::Nulo();
    EXPECT_EQ(Macros::TextoTarea(tarea({1, 1, 3.0, true, 0.0, 9999999.0})),
              u"T:TXPLUS,0003, Sí, 0000000, 9999999"_s);
    EXPECT_EQ(Macros::TextoTarea(tarea({3, 1, 4.0, false})), u"C:ESPERA, 4, No"_s);
    EXPECT_EQ(Macros::TextoTarea(tarea(
                  {4, 1, Macros::PeriodoMacro(1, dia(2001, 3, 5), dia(2001, 3, 5)), u"VENTAS"_s})),
              u"P:CREAR,1,05/03/2001,05/03/2001,VENTAS"_s);
    // Nothing for a record without class.
    EXPECT_EQ(Macros::TextoTarea(tarea({})), QString());
    // A null class, no record at all and a plain text in place of a record give the same empty
    // line as an empty class.
    EXPECT_EQ(Macros::TextoTarea(tarea({null, 1})), QString());
    EXPECT_EQ(Macros::TextoTarea(QVariant()), QString());
    EXPECT_EQ(Macros::TextoTarea(u"T:TXPLUS"_s), QString());
}

TEST_F(Escritura, UnaLineaDeCadaClaseYVerbo)
{
    const QVariant null = Conversiones::Nulo();
    struct Caso
    {
        QVariant registro;
        QString linea;
    };
    // Marks such as %G are written as they stand beside padded numbers such as 0000100. A wait
    // limit of 4 has a space before it, but -1 and %R follow the comma directly. A verb code of 0
    // leaves the verb out and keeps the rest, giving "P:" or "E:, Sí, No,", and such lines must
    // still be readable.
    const Caso casos[] = {
        {tarea({1, 11, u"%G"_s, false, u"%D"_s, 100.0}), u"T:T_PRECI,%G, No, %D, 0000100"_s},
        {tarea({1, 16, u"ALL"_s, true, 1.0, u"%H"_s}), u"T:RXPLUS,ALL, Sí, 0000001, %H"_s},
        {tarea({1, 6, 12.0, false}), u"T:TX_ZERO,0012, No"_s},
        {tarea({1, 7, u"%1"_s, null, null, null}), u"T:TX_HORA,%1"_s},
        {tarea({2, 1, null, null, null}), u"S:ABRIR"_s},
        {tarea({2, 2, null, null, null}), u"S:OLVIDAR"_s},
        {tarea({2, 3, u"VENTAS #D $A"_s, true, false}), u"S:CERRAR, VENTAS #D $A, Sí, No"_s},
        {tarea({3, 1, u"%R"_s, true}), u"C:ESPERA,%R, Sí"_s},
        {tarea({3, 1, -1.0, true}), u"C:ESPERA,-1, Sí"_s},
        {tarea({4, 1, Macros::PeriodoMacro(5, dia(2004, 2, 1, 10), dia(2004, 1, 3)), u""_s}),
         u"P:CREAR,5,01/02/2004,03/01/2004,"_s},
        {tarea({4, 2, 3.0, dia(2004, 2, 1), dia(2004, 2, 29)}),
         u"P:BORRAR,3,01/02/2004,29/02/2004"_s},
        {tarea({4, 3}), u"P:LIMPIAR"_s},
        {tarea({4, 4, 2.0, u"#1"_s, u"#1"_s}), u"P:SELECCIONAR,2,#1,#1"_s},
        {tarea({4, 5}), u"P:SEL. ULTIMO"_s},
        {tarea({4, 6, 2.0}), u"P:ACUMULAR,2"_s},
        {tarea({4, 7}), u"P:STOCK"_s},
        {tarea({4, 8}), u"P:SUMAR"_s},
        {tarea({4, 9, 4.0}), u"P:DESACUMULAR,4"_s},
        {tarea({4, 0}), u"P:"_s},
        {tarea({5, 1, false, true, u"  VENTAS$A.EXP "_s}), u"E:TOTALIZA, No, Sí,VENTAS$A.EXP"_s},
        {tarea({5, 0, true, false, u""_s}), u"E:, Sí, No,"_s},
        {tarea({6, u"%1,Número de grupo"_s}), u"N:%1,Número de grupo"_s},
        {tarea({6, u""_s}), u"N:"_s},
    };
    for (const Caso &c : casos)
        idaYVuelta(c.registro, c.linea);

    // Every transfer verb: the three with codes, the zeroing, the rest.
    for (int tipo = 1; tipo <= 23; ++tipo) {
        // Numbers without a verb give an empty text and are passed over, so the range may have
        // gaps.
        const QString verbo = LITERAL::VerboTarea(tipo);
        if (verbo.isEmpty())
            continue;
        // The line is built in the form the writer uses, padding and spaces included, so it must
        // come back unchanged after one read and one write. For type 6 it is "T:TX_ZERO,0003, Sí".
        QString linea = u"T:"_s + verbo + u",0003"_s;
        if (tipo == 1 || tipo == 11 || tipo == 16)
            linea += u", No, 0000000, 9999999"_s;
        else if (tipo == 6)
            linea += u", Sí"_s;
        QString resto = linea;
        QVariant r;
        ASSERT_TRUE(Macros::LeerTarea(resto, r)) << linea.toStdString();
        EXPECT_EQ(Macros::TextoTarea(r), linea);
    }
}

// Writes a schedule line alone, then whole files with and without schedules. In the list {h, 7}
// the 7 is no schedule record and leaves no line, without spoiling the rest.
TEST_F(Escritura, LineaDeHorarioYFicheroEntero)
{
    // A schedule record has eight elements: the time, on the day 30/12/1899 that a bare time gets,
    // and seven day flags. Here the first and the fifth are set.
    const QVariant h =
        QVariantList{dia(1899, 12, 30, 6, 30), true, false, false, false, true, false, false};
    EXPECT_EQ(Macros::TextoHorario(h), u"06:30:00;Sí,No,No,No,Sí,No,No;@"_s);
    // A record cut to two elements, or a plain text in its place, gives no line rather than half
    // of one.
    EXPECT_EQ(Macros::TextoHorario(QVariantList{dia(1899, 12, 30, 6, 30), true}), QString());
    EXPECT_EQ(Macros::TextoHorario(u"06:30:00"_s), QString());

    const QVariant vacia = tarea({});
    // The tail holds both kinds of nothing, a record of empty elements and an empty variant,
    // because the writer must drop either.
    const QVariantList tareas{
        tarea({2, 1, Conversiones::Nulo(), Conversiones::Nulo(), Conversiones::Nulo()}),
        vacia,
        tarea({4, 3}),
        vacia,
        QVariant()};
    // A schedule list, even an empty one, puts the block's markers around the
    // tasks; inner empty records stay, trailing ones go.
    EXPECT_EQ(Macros::TextoMacro(tareas, QVariantList{h, 7}),
              u"06:30:00;Sí,No,No,No,Sí,No,No;@\r\n@INICIO BATCH\r\nS:ABRIR\r\n\r\nP:LIMPIAR\r\n"
              u"@FINAL BATCH\r\n"_s);
    EXPECT_EQ(Macros::TextoMacro(tareas, QVariantList()),
              u"@INICIO BATCH\r\nS:ABRIR\r\n\r\nP:LIMPIAR\r\n@FINAL BATCH\r\n"_s);
    // An empty variant for the schedules is not the same as an empty list: the tasks are then
    // written bare, without markers.
    EXPECT_EQ(Macros::TextoMacro(tareas, QVariant()), u"S:ABRIR\r\n\r\nP:LIMPIAR\r\n"_s);
    // A macro of empty records alone gives no text, not even a line end.
    EXPECT_EQ(Macros::TextoMacro(QVariantList{vacia}, QVariant()), QString());

    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta(u"NUEVO.AUT"_s);
    ASSERT_TRUE(Macros::GrabarMacro(ruta, tareas, QVariantList{h}));
    // On disk the í is the single byte ED of Windows-1252, and the last line ends in CR LF like
    // the others.
    EXPECT_EQ(carpeta.leer(u"NUEVO.AUT"_s),
              QByteArray("06:30:00;S\xED,No,No,No,S\xED,No,No;@\r\n@INICIO BATCH\r\nS:ABRIR\r\n\r\n"
                         "P:LIMPIAR\r\n@FINAL BATCH\r\n"));
}

// The writer writes the program language's words whatever the machine's
// locale, also for a schedule read from a file written with "Yes".
TEST_F(Escritura, LasPalabrasDelIdiomaDelProgramaEnCualquierMaquina)
{
    for (const QLocale &maquina : kMaquinas) {
        SCOPED_TRACE(maquina.name().toStdString());
        const ConLocale l(maquina);
        // Set after the machine's locale, which must not decide the words. Language 0 writes Sí
        // and No here, although the text read below says Yes.
        GLOB740::FijarIdioma(0);
        QVariant tareas, horarios;
        ASSERT_TRUE(Macros::LeerMacro(
            u"06:30:00;Yes,No,No,No,Yes,No,No;@\r\n@INICIO BATCH\r\nS:ABRIR\r\n@FINAL BATCH"_s,
            tareas,
            horarios));
        // Stops the test if the schedule line was not taken, since at(0) on an empty list is out
        // of range.
        ASSERT_EQ(horarios.toList().size(), 1);
        EXPECT_EQ(Macros::TextoHorario(horarios.toList().at(0)),
                  u"06:30:00;Sí,No,No,No,Sí,No,No;@"_s);
    }
}

// Shows that GrabarMacro reports a write that does not fit and that the earlier content survives
// it. The result alone would not prove this: a writer that first emptied the file could also
// return false.
TEST_F(Escritura, UnaEscrituraFallidaDejaElFicheroComoEstaba)
{
    DiscoPequeno disco(64);
    // Where the small disk cannot be mounted the test is skipped, not failed.
    if (!disco.montado())
        GTEST_SKIP() << "no small disk here";
    const QString ruta = disco.ruta(u"VIEJO.AUT"_s);
    ASSERT_TRUE(FicheroTexto::escribir(ruta, u"S:ABRIR\r\n"_s));
    // Filled after the old file is written, so that file is whole and the next write finds no
    // room.
    disco.llenar();
    // Each line takes 38 bytes: "N:", 34 letters and spaces, and CR LF. 4000 of them make 152000
    // bytes.
    const QVariantList muchas(4000, tarea({6, u"comentario que no cabe en el disco"_s}));
    EXPECT_FALSE(Macros::GrabarMacro(ruta, muchas, QVariant()));
    QString texto;
    ASSERT_TRUE(FicheroTexto::leer(ruta, texto));
    EXPECT_EQ(texto, u"S:ABRIR\r\n"_s);
}

// The files as the Windows program writes them: Windows-1252, CR LF, some
// without a line end after the last line.
struct Fixture
{
    const char *nombre;
    bool comparaBytes; // a ".CRO" keeps lines the loader leaves to the scheduler
    // The expected dump of the schedule list; "E" means the file has no schedule lines.
    const char16_t *horarios;
    // The length of the task list, in which empty records count too.
    int tareas;
};

const Fixture kFixtures[] = {
    {"CIERRE.AUT", true, u"[[1899-12-30 22:30:00,T,T,T,T,T,F,F]]", 9},
    {"DIARIO.AUT", true, u"E", 11},
    {"MARCAS.AUT", true, u"E", 8},
    {"NOCHE.CRO", false, u"[[1899-12-30 23:00:00,T,T,T,T,T,T,T]]", 3},
};

// Each file is loaded, checked against its row and written again. The new text must read back to
// the same dumps, also for the ".CRO", whose bytes are not compared.
TEST_F(Escritura, FicherosDelProgramaDeWindows)
{
    for (const Fixture &f : kFixtures) {
        const QString ruta = QStringLiteral(QT740_TEST_DATA "/") + QLatin1String(f.nombre);
        QVariant tareas, horarios;
        ASSERT_TRUE(Macros::CargarMacro(ruta, tareas, horarios)) << f.nombre;
        EXPECT_EQ(volcado(horarios), QString::fromUtf16(f.horarios)) << f.nombre;
        EXPECT_EQ(tareas.toList().size(), f.tareas) << f.nombre;

        // A file with a block is written back with its markers.
        QByteArray original = bytesDe(f.nombre);
        const bool bloque = original.contains("@INICIO BATCH");
        // A file can have markers and no schedule lines. Loading then gives an empty variant,
        // which would be written without markers, so an empty list takes its place to bring them
        // back.
        const QVariant conBloque = bloque && horarios.typeId() != QMetaType::QVariantList
                                       ? QVariant(QVariantList())
                                       : horarios;
        const QString escrito = Macros::TextoMacro(tareas, conBloque);
        if (f.comparaBytes) {
            // The writer ends the last line too, so a file without that line end gets one before
            // the bytes are compared.
            if (!original.endsWith("\r\n"))
                original += "\r\n";
            CarpetaPrueba carpeta;
            ASSERT_TRUE(Macros::GrabarMacro(carpeta.ruta(u"COPIA"_s), tareas, conBloque));
            EXPECT_EQ(carpeta.leer(u"COPIA"_s), original) << f.nombre;
        }
        QVariant otra, otrosHorarios;
        ASSERT_TRUE(Macros::LeerMacro(escrito, otra, otrosHorarios)) << f.nombre;
        EXPECT_EQ(volcado(otra), volcado(tareas)) << f.nombre;
        EXPECT_EQ(volcado(otrosHorarios), volcado(horarios)) << f.nombre;
    }
}

TEST_F(Escritura, ElFicheroDeWindowsLeidoConCambiosDeFinDeLinea)
{
    // The same file saved by a Linux editor reads the same.
    QByteArray bytes = bytesDe("CIERRE.AUT");
    QVariant tareas, horarios, otras, otrosHorarios;
    // LeerMacro takes text, so the bytes are decoded here. Latin-1 agrees with Windows-1252 on
    // accented letters such as ú.
    ASSERT_TRUE(Macros::LeerMacro(QString::fromLatin1(bytes), tareas, horarios));
    bytes.replace("\r\n", "\n");
    ASSERT_TRUE(Macros::LeerMacro(QString::fromLatin1(bytes), otras, otrosHorarios));
    EXPECT_EQ(volcado(otras), volcado(tareas));
    EXPECT_EQ(volcado(otrosHorarios), volcado(horarios));
    // Two readings could agree and both be wrong; this ties the first record to a known line,
    // accent included.
    EXPECT_EQ(Macros::TextoTarea(tareas.toList().at(0)), u"N:%1,Número de grupo"_s);
}

// What the program writes reads back to the same records: numbers too large
// or too small for a plain writing, and an empty record before the first
// task, with and without schedule lines.
TEST_F(Escritura, LoEscritoSeLeeIgual)
{
    struct Caso
    {
        const char *nombre;
        QString texto;
    };
    // The reader refuses exponent forms such as 1e5, so huge and tiny values must be written out
    // in plain digits or the line would not load again. An empty line is a record between the
    // markers but is skipped before them, so an empty first record depends on where the markers
    // are written.
    const Caso casos[] = {
        {"huge wait limit", u"C:ESPERA, 1000000000000000000000, No"_s},
        {"tiny wait limit", u"C:ESPERA, 0.0000001, Sí"_s},
        {"negative and fractional wait limits",
         u"C:ESPERA, -2.5, Sí\r\nC:ESPERA, 123456789.125, No"_s},
        {"huge group and codes",
         u"T:TXPLUS,1000000000000000000000, Sí, 12345678901234567890, %H"_s},
        {"empty record first, in a block", u"@INICIO BATCH\r\n\r\nN:%1,Grupo\r\n@FINAL BATCH"_s},
        {"empty records first and between, in a block",
         u"@INICIO BATCH\r\n\r\n\r\nN:%1,Grupo\r\n\r\nT:TX_HORA,%1\r\n@FINAL BATCH"_s},
        {"empty record first, with a schedule line",
         u"08:00:00;Sí,Sí,Sí,Sí,Sí,Sí,Sí;@\r\n@INICIO BATCH\r\n\r\nN:x\r\n@FINAL BATCH"_s},
        {"bare tasks with an empty record between", u"N:x\r\n\r\nP:LIMPIAR"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QVariant tareas, horarios;
        // The dumps of two readings are compared, not the starting text, whose numbers may be
        // written in another form.
        ASSERT_TRUE(Macros::LeerMacro(c.texto, tareas, horarios));
        const QString escrito = Macros::TextoMacro(tareas, horarios);
        QVariant otras, otrosHorarios;
        ASSERT_TRUE(Macros::LeerMacro(escrito, otras, otrosHorarios)) << escrito.toStdString();
        EXPECT_EQ(volcado(otras), volcado(tareas)) << escrito.toStdString();
        EXPECT_EQ(volcado(otrosHorarios), volcado(horarios));
        // And written again, the same text.
        EXPECT_EQ(Macros::TextoMacro(otras, otrosHorarios), escrito);
    }
}

// A macro file reads alike whatever its line ends; its empty lines are
// empty records.
TEST_F(Escritura, CargarMacroConCualquierFinDeLinea)
{
    const QStringList lineas{u"N:%1,Número de grupo"_s, u"T:TX_HORA,%1"_s, u"C:ESPERA, 4, No"_s};
    CarpetaPrueba carpeta;
    for (const FinesDeLinea::Caso &c : FinesDeLinea::Casos(lineas)) {
        SCOPED_TRACE(c.nombre.toStdString());
        QVariantList esperadas;
        // The expected records come from the same lines, read one at a time. The loop takes each
        // line by value because LeerTarea empties it, and an empty line gives a record of empty
        // elements, not nothing.
        for (QString l : c.lineas) {
            QVariant r;
            ASSERT_TRUE(Macros::LeerTarea(l, r));
            esperadas << r;
        }
        QVariant tareas, horarios;
        ASSERT_TRUE(Macros::CargarMacro(carpeta.escribir(u"M.AUT"_s, c.bytes), tareas, horarios));
        EXPECT_EQ(volcado(tareas), volcado(esperadas));
        EXPECT_EQ(volcado(horarios), u"E"_s);
    }
}

TEST_F(Escritura, EscritoYLeidoBajoOtroLocale)
{
    for (const Fixture &f : kFixtures) {
        const QString ruta = QStringLiteral(QT740_TEST_DATA "/") + QLatin1String(f.nombre);
        QVariant tareas, horarios;
        ASSERT_TRUE(Macros::CargarMacro(ruta, tareas, horarios)) << f.nombre;

        // The file was loaded under Spanish settings; writing and reading back now happen under
        // English ones, with a decimal point. The locale ends with the loop's turn, so the next
        // file is again loaded under Spanish.
        ConLocale ingles(QLocale(QLocale::English, QLocale::UnitedStates));
        GLOB740::SepDecimal = u"."_s;
        const QString escrito = Macros::TextoMacro(tareas, horarios);
        QVariant otras, otrosHorarios;
        ASSERT_TRUE(Macros::LeerMacro(escrito, otras, otrosHorarios)) << f.nombre;
        EXPECT_EQ(volcado(otras), volcado(tareas)) << f.nombre;
        EXPECT_EQ(volcado(otrosHorarios), volcado(horarios)) << f.nombre;
        // The separator is a global that the locale object's end is not relied on to restore, so
        // it is put back by hand.
        GLOB740::SepDecimal = u","_s;
    }
    // 05/03/2001 is still 5 March.
    QVariant tareas, horarios;
    ASSERT_TRUE(
        Macros::CargarMacro(QStringLiteral(QT740_TEST_DATA "/DIARIO.AUT"), tareas, horarios));
    ConLocale ingles(QLocale(QLocale::English, QLocale::UnitedStates));
    // The sixth task is the P:CREAR line. Under English settings a month comes first, so a writer
    // or reader that followed the locale would turn 5 March into 3 May.
    const QString linea = Macros::TextoTarea(tareas.toList().at(5));
    EXPECT_EQ(linea, u"P:CREAR,1,05/03/2001,05/03/2001,VENTAS"_s);
    QString resto = linea;
    QVariant r;
    ASSERT_TRUE(Macros::LeerTarea(resto, r));
    // A period of type 1 covers its whole day, hence the end at 23:59:59 although the line gives
    // two equal dates.
    EXPECT_EQ(volcado(r), u"[i4,i1,[i1,2001-03-05 00:00:00,2001-03-05 23:59:59],'VENTAS',E,E,E]"_s);
}

} // namespace
