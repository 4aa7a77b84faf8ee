// The group tree's logic: labels, and deleting, renumbering and copying a
// group with everything that names it.
#include "BaseArbol.h"
#include "EdicionBase.h"
#include "NodosArbol.h"
#include "OperacionesGrupo.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using NodosArbol::Etiqueta;

namespace {

// One label and what is expected of it. The number and the name come from LeerEtiqueta, which
// knows nothing of the node type; tipo and aceptada belong to EtiquetaAceptable.
struct CasoEtiqueta
{
    const char16_t *texto;
    int tipo;
    bool aceptada;
    // Without a value the label has no readable number, and the name is then the whole text,
    // brackets included.
    std::optional<int> numero;
    const char16_t *nombre;
};

// Tables that name group 12 and what happens to them when it goes.
const char16_t *const kBorradas[][2] = {
    {u"BZAS", u"SUGPO"}, {u"Sesiones", u"CODGPO"}, {u"Cross", u"Grupo"}, {u"OFERTAS", u"GRUPO"}};
// Rows here outlive a deleted group and keep its number, but a renumbering carries them to the new
// number as it does those above.
const char16_t *const kHistoria[][2] = {
    {u"TOTGRT", u"GRUPO"}, {u"PEDI_CAB", u"GRUPO"}, {u"INVE_CAB", u"GRUPO"}};

} // namespace

TEST(Etiquetas, SeLeenYSeAceptanSegunElTipoDeNodo)
{
    using namespace NodosArbol;
    // Up to four digits in brackets are read as a number: (1234) is, while (12345) stays part of
    // the name. A number with no name after it is read but not accepted.
    const CasoEtiqueta casos[] = {
        {u"(12) Frutas", Seccion, true, 12, u"Frutas"},
        {u"Frutas", Seccion, true, std::nullopt, u"Frutas"},
        {u"(1234) X", GrupoBalanzas, true, 1234, u"X"},
        {u"(12345) X", GrupoBalanzas, true, std::nullopt, u"(12345) X"},
        {u"(ab) X", GrupoCajas, true, std::nullopt, u"(ab) X"},
        {u"() X", GrupoCajas, true, std::nullopt, u"() X"},
        {u"(12)", Seccion, false, 12, u""},
        {u"(12)   ", Seccion, false, 12, u""},
        {u"", Seccion, false, std::nullopt, u""},
        // Numbers past the key's width would make the node another's.
        {u"(1000) X", Seccion, false, 1000, u"X"},
        {u"(999) X", Seccion, true, 999, u"X"},
        {u"(100) X", Departamento, false, 100, u"X"},
        {u"(99) X", Departamento, true, 99, u"X"},
        {u"(9999) X", GrupoCajas, true, 9999, u"X"},
        {u"(0) X", GrupoBalanzas, true, 0, u"X"},
    };
    // Reading and accepting are checked apart because they can differ: "(1000) X" reads as 1000,
    // yet is refused for a section, whose numbers end at 999.
    for (const CasoEtiqueta &c : casos) {
        const QString texto = QString::fromUtf16(c.texto);
        const Etiqueta e = LeerEtiqueta(texto);
        EXPECT_EQ(e.numero, c.numero) << texto.toStdString();
        EXPECT_EQ(e.nombre, QString::fromUtf16(c.nombre)) << texto.toStdString();
        EXPECT_EQ(EtiquetaAceptable(c.tipo, texto).has_value(), c.aceptada) << texto.toStdString();
    }
}

TEST(Etiquetas, ClavesYTextosTienenElAnchoDeSuTipo)
{
    using namespace NodosArbol;
    // A key is the type's letter and the number filled with zeros, to three digits for a section
    // and four for a group.
    EXPECT_EQ(ClaveNodo(Seccion, 4), u"S004"_s);
    EXPECT_EQ(ClaveNodo(GrupoBalanzas, 20), u"G0020"_s);
    EXPECT_EQ(ClaveNodo(GrupoCajas, 12), u"C0012"_s);
    // A department's key number is section * 100 + department, here 402. Department 100 of section
    // 4 would give 500, the same as department 0 of section 5, which is why departments stop at
    // 99.
    EXPECT_EQ(ClaveNodo(Departamento, 4 * 100 + 2), u"D00402"_s);
    EXPECT_EQ(ClaveNodo(Ninguno, 4), QString());
    EXPECT_EQ(TextoFueraDeRango(GrupoBalanzas), u"Número fuera de rango: el máximo es 9999"_s);
}

TEST_F(BaseArbol, BorrarUnGrupoSeLlevaSusFilasYDejaLaHistoria)
{
    // BaseArbol gives group 12 at least one row in each of the tables checked below, so a count of
    // 0 means that the rows were deleted.
    ASSERT_TRUE(OperacionesGrupo::BorrarGrupo(db, 12));
    EXPECT_EQ(filas(u"GRUPOS"_s, u"CODGPO"_s, 12), 0);
    for (const auto &t : kBorradas)
        EXPECT_EQ(filas(QString::fromUtf16(t[0]), QString::fromUtf16(t[1]), 12), 0)
            << QString::fromUtf16(t[0]).toStdString();
    // The single row that each history table holds for group 12 must still be there, under the
    // same number.
    for (const auto &t : kHistoria)
        EXPECT_EQ(filas(QString::fromUtf16(t[0]), QString::fromUtf16(t[1]), 12), 1)
            << QString::fromUtf16(t[0]).toStdString();
    // The other group keeps everything.
    EXPECT_EQ(filas(u"BZAS"_s, u"SUGPO"_s, 20), 1);
    EXPECT_EQ(filas(u"Cross"_s, u"Grupo"_s, 20), 1);

    // The group is gone by now, and deleting a missing group is reported as false.
    EXPECT_FALSE(OperacionesGrupo::BorrarGrupo(db, 12));
}

TEST_F(BaseArbol, RenumerarUnGrupoLlevaElNumeroATodoLoQueLoNombra)
{
    const NodosArbol::Renombre r =
        OperacionesGrupo::RenombrarGrupo(db, 12, NodosArbol::LeerEtiqueta(u"(21) Tienda"_s));
    ASSERT_TRUE(r.aceptado);
    // The text handed back is the label the tree should show, with the number filled to four
    // digits even though it was typed as 21.
    EXPECT_EQ(r.texto, u"(0021) Tienda"_s);
    EXPECT_EQ(r.numero, 21);
    // No row may stay under 12. The new number is checked for more than 0 because BZAS has three
    // rows and the other tables one.
    for (const auto &t : kBorradas) {
        EXPECT_EQ(filas(QString::fromUtf16(t[0]), QString::fromUtf16(t[1]), 12), 0);
        EXPECT_GT(filas(QString::fromUtf16(t[0]), QString::fromUtf16(t[1]), 21), 0)
            << QString::fromUtf16(t[0]).toStdString();
    }
    for (const auto &t : kHistoria)
        EXPECT_EQ(filas(QString::fromUtf16(t[0]), QString::fromUtf16(t[1]), 21), 1)
            << QString::fromUtf16(t[0]).toStdString();
    EXPECT_EQ(valor(u"SELECT NOMGPO FROM GRUPOS WHERE CODGPO = 21"_s).toString(), u"Tienda"_s);
}

TEST_F(BaseArbol, UnNombreSoloCambiaElNombreYDevuelveElNumeroGuardado)
{
    // The label has no number, so the group keeps 12 and the returned text gets it from the
    // database.
    const NodosArbol::Renombre r =
        OperacionesGrupo::RenombrarGrupo(db, 12, NodosArbol::LeerEtiqueta(u"Tienda Centro"_s));
    ASSERT_TRUE(r.aceptado);
    EXPECT_EQ(r.texto, u"(0012) Tienda Centro"_s);
    EXPECT_EQ(valor(u"SELECT NOMGPO FROM GRUPOS WHERE CODGPO = 12"_s).toString(),
              u"Tienda Centro"_s);
    // The three devices are still under 12.
    EXPECT_EQ(filas(u"BZAS"_s, u"SUGPO"_s, 12), 3);
}

TEST_F(BaseArbol, UnRenumeradoQueFallaNoCambiaNada)
{
    // Whole rows of both tables are kept as text, so a change in any column would show.
    const QStringList antes =
        volcar(u"GRUPOS"_s, u"CODGPO"_s) + volcar(u"BZAS"_s, u"SUGPO, NMBZA"_s);

    // A number in use: the database refuses the row itself.
    NodosArbol::Renombre r =
        OperacionesGrupo::RenombrarGrupo(db, 12, NodosArbol::LeerEtiqueta(u"(20) X"_s));
    // Group 20 already exists. The duplicate key comes back in the result's error and is not
    // thrown.
    EXPECT_FALSE(r.aceptado);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->numero(), ErrorBD::ClaveDuplicada);

    // Carrying the number fails half-way: the row already changed goes
    // back too.
    db.Execute(u"CREATE TRIGGER rechazo BEFORE UPDATE ON OFERTAS BEGIN "
               "SELECT RAISE(ABORT, 'rechazado'); END"_s);
    // Group 12 has one row in OFERTAS, so the trigger fires while its number is being carried
    // over. The changes already made to GRUPOS and BZAS must be undone with it.
    r = OperacionesGrupo::RenombrarGrupo(db, 12, NodosArbol::LeerEtiqueta(u"(21) X"_s));
    EXPECT_FALSE(r.aceptado);
    ASSERT_TRUE(r.error);
    db.Execute(u"DROP TRIGGER rechazo"_s);
    EXPECT_EQ(volcar(u"GRUPOS"_s, u"CODGPO"_s) + volcar(u"BZAS"_s, u"SUGPO, NMBZA"_s), antes);

    // Group 77 does not exist. That is refused without an error, which lets a caller tell it from
    // a database failure.
    r = OperacionesGrupo::RenombrarGrupo(db, 77, NodosArbol::LeerEtiqueta(u"X"_s));
    EXPECT_FALSE(r.aceptado);
    EXPECT_FALSE(r.error);
}

TEST_F(BaseArbol, LosTotalesDeUnGrupoBorradoNoPasanAOtroGrupo)
{
    // Group 21, the highest, with totals received (the inbox, LINK 0) and
    // filed in period 3.
    for (const QString &sql : {
             u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, TIPO) VALUES (21, 'Nueva', 9, 1)"_s,
             u"INSERT INTO TOTPLU (LINK, GRUPO, CODI, CON) VALUES (0, 21, 7, 2), (3, 21, 7, 4)"_s,
             u"INSERT INTO TOTDEP (LINK, GRUPO, CODI, CON) VALUES (0, 21, 1, 2)"_s,
             u"INSERT INTO TOTOPHOR (LINK, GRUPO, CODI, HORA, CON) VALUES (0, 21, 1, 9, 2)"_s,
         })
        db.Execute(sql);
    // With 21 deleted the highest group is 20 again, so the highest number plus one would give 21
    // back.
    ASSERT_TRUE(OperacionesGrupo::BorrarGrupo(db, 21));
    // Its inbox goes with it; its periods stay as history.
    for (const QString &t :
         {u"TOTPLU"_s, u"TOTGRT"_s, u"TOTOPE"_s, u"TOTDEP"_s, u"TOTHOR"_s, u"TOTOPHOR"_s})
        EXPECT_EQ(valor(u"SELECT COUNT(*) FROM %1 WHERE LINK = 0"_s.arg(t)).toInt(), 0)
            << t.toStdString();
    // The row of period 3 keeps its 4, while the inbox row of the same article, with 2, has gone.
    EXPECT_EQ(valor(u"SELECT CON FROM TOTPLU WHERE LINK = 3 AND GRUPO = 21"_s).toInt(), 4);

    // No new group takes the number while those totals are there: not the
    // editor's new group, not a typed number, not a copy.
    const QString aviso =
        u"El número 21 conserva totales de un grupo borrado: No debe reutilizarse"_s;
    // 21 is skipped because its row of period 3 is still there.
    EXPECT_EQ(OperacionesGrupo::NumeroLibre(db), 22);
    // The using declaration makes ValidarCabecera callable from the test.
    struct Editor : EdicionBase
    {
        using EdicionBase::ValidarCabecera;
    } editor;
    EXPECT_EQ(editor.GrupoDefault().codigo, 22);
    QStringList lineas;
    editor.ValidarCabecera(u"21"_s, u"X"_s, lineas);
    EXPECT_EQ(lineas, QStringList{aviso});
    // Group 12 is copied into section 9, and the copy really takes 22, which matters for the next
    // number expected.
    EXPECT_EQ(OperacionesGrupo::CopiarGrupo(db, 9, 12).codigo, 22);
    db.Execute(u"INSERT INTO TOTHOR (LINK, GRUPO, CODI, CON) VALUES (5, 23, 1, 1)"_s);
    // The copy holds 22 and the row just added to TOTHOR holds 23, so 24 is the first number free
    // of both.
    EXPECT_EQ(OperacionesGrupo::NumeroLibre(db), 24);

    // Nor does a renumbered one: the refusal says why and changes nothing.
    const QStringList antes = volcar(u"GRUPOS"_s, u"CODGPO"_s) + volcar(u"TOTPLU"_s, u"GRUPO"_s);
    const NodosArbol::Renombre r =
        OperacionesGrupo::RenombrarGrupo(db, 12, NodosArbol::LeerEtiqueta(u"(21) X"_s));
    // The refusal comes as a notice with no error, unlike the number in use, where the database
    // itself refuses.
    EXPECT_FALSE(r.aceptado);
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.aviso, aviso);
    EXPECT_EQ(volcar(u"GRUPOS"_s, u"CODGPO"_s) + volcar(u"TOTPLU"_s, u"GRUPO"_s), antes);
}

TEST_F(BaseArbol, CopiarUnGrupoLoCopiaConSusDispositivosBajoElNumeroSiguiente)
{
    // The arguments are the section that receives the copy and the group to copy. Group 12 belongs
    // to section 4, so section 9 in the new row proves that the target is used.
    const OperacionesGrupo::Copia c = OperacionesGrupo::CopiarGrupo(db, 9, 12);
    ASSERT_EQ(c.estado, OperacionesGrupo::Copia::Hecha);
    // The copy takes the highest number plus one, 20 + 1, and leaves the gaps below, such as 13,
    // alone.
    EXPECT_EQ(c.codigo, 21);
    EXPECT_EQ(c.nombre, u"Copia de Tienda"_s);
    EXPECT_EQ(c.tipo, 3);
    EXPECT_EQ(
        valor(u"SELECT NOMGPO || '/' || SECCION || '/' || TIPO FROM GRUPOS WHERE CODGPO = 21"_s)
            .toString(),
        u"Copia de Tienda/9/3"_s);
    // volcar puts its first argument straight after FROM, so a subquery works as a table. SUGPO is
    // left out because it is the one column that has to differ.
    EXPECT_EQ(volcar(u"(SELECT NMBZA, TIPO, ADDR FROM BZAS WHERE SUGPO = 21)"_s, u"NMBZA"_s),
              volcar(u"(SELECT NMBZA, TIPO, ADDR FROM BZAS WHERE SUGPO = 12)"_s, u"NMBZA"_s));
    EXPECT_EQ(filas(u"BZAS"_s, u"SUGPO"_s, 21), 3);
    EXPECT_EQ(filas(u"BZAS"_s, u"SUGPO"_s, 12), 3);

    // A missing source is reported through the state and not as an error.
    EXPECT_EQ(OperacionesGrupo::CopiarGrupo(db, 9, 55).estado, OperacionesGrupo::Copia::SinOrigen);
}

TEST_F(BaseArbol, UnaCopiaMasAllaDe9999NoSeHace)
{
    // With 9999 taken the next number would be 10000, which no longer fits the four digits of a
    // group's key.
    db.Execute(
        u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, TIPO) VALUES (9999, 'Ultimo', 1, 1)"_s);
    const QStringList antes =
        volcar(u"GRUPOS"_s, u"CODGPO"_s) + volcar(u"BZAS"_s, u"SUGPO, NMBZA"_s);
    const OperacionesGrupo::Copia c = OperacionesGrupo::CopiarGrupo(db, 4, 12);
    EXPECT_EQ(c.estado, OperacionesGrupo::Copia::FueraDeRango);
    EXPECT_EQ(volcar(u"GRUPOS"_s, u"CODGPO"_s) + volcar(u"BZAS"_s, u"SUGPO, NMBZA"_s), antes);
}

TEST_F(BaseArbol, UnaCopiaQueFallaNoDejaUnGrupoAMedias)
{
    // A device of the copy clashes with a stray row already under 21.
    db.Execute(u"INSERT INTO BZAS (SUGPO, NMBZA, TIPO) VALUES (21, 1, 1)"_s);
    // The picture is taken after the stray row is added, so that row has to be there at the end
    // too.
    const QStringList antes =
        volcar(u"GRUPOS"_s, u"CODGPO"_s) + volcar(u"BZAS"_s, u"SUGPO, NMBZA"_s);
    // The stray row has no group in GRUPOS, so the copy still takes 21. Its devices are 0, 1 and
    // 2, and number 1 clashes. CopiarGrupo throws the error, whereas RenombrarGrupo returns it.
    try {
        OperacionesGrupo::CopiarGrupo(db, 4, 12);
        ADD_FAILURE() << "the copy went through";
    } catch (const ErrorBD &e) {
        EXPECT_EQ(e.numero(), ErrorBD::ClaveDuplicada);
    }
    EXPECT_EQ(volcar(u"GRUPOS"_s, u"CODGPO"_s) + volcar(u"BZAS"_s, u"SUGPO, NMBZA"_s), antes);
}
