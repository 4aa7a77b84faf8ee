// Sections and departments as the group tree stores them: new numbers,
// copies, deletes with everything that hangs on them, renumberings carried
// into every table, all or nothing.
#include "BaseArbol.h"
#include "Glob740Cross.h"
#include "Glob740Textos.h"
#include "OperacionesSeccion.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture over the sample tree of BaseArbol. It empties PLUSES and Cross so that the tests can
// count exact rows there, and its helpers fill, count and dump the tables. The remaining sample
// rows stay, and several expected numbers rest on them, such as section 9 and group 12 of section
// 4.
class Secciones : public BaseArbol
{
protected:
    void SetUp() override
    {
        BaseArbol::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would run on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        // This is a global that outlives the test. It is reset here and again in TearDown, so a
        // section marked by one test can't show up in another.
        GLOB740::SeccionesCambiadas = QVariant();
        db.Execute(u"DELETE FROM PLUSES"_s);
        db.Execute(u"DELETE FROM Cross"_s);
    }
    void TearDown() override
    {
        GLOB740::SeccionesCambiadas = QVariant();
        BaseArbol::TearDown();
    }

    // PLUs desde..hasta of a section and department, each with a stock
    // counter in warehouse 0.
    void plus(int seccion, int depto, int desde, int hasta)
    {
        // Both ends are included: plus(4, 5, 7, 7) adds one PLU. Codes must not repeat within a
        // section across calls, even for different departments, or the counts by section and code
        // would no longer tell them apart.
        for (int c = desde; c <= hasta; ++c) {
            db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, DEPTO) VALUES (?, ?, ?, ?)"_s,
                       {seccion, c, u"P%1"_s.arg(c), depto});
            db.Execute(
                u"INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial) VALUES (0, ?, ?, 5)"_s,
                {seccion, c});
        }
    }

    int cuenta(const QString &sql, const QVariantList &param = {})
    {
        // The text goes straight after FROM, so a caller may pass a bare table name or a table
        // with its WHERE clause.
        return valor(u"SELECT COUNT(*) FROM "_s + sql, param).toInt();
    }

    // Every table a section's rows live in, to compare before and after.
    QStringList todo()
    {
        // Every dump is sorted by fixed columns, so two lists differ when the rows differ and not
        // because the engine returned them in another order. TOTPLU and the document lines are not
        // included; tests that care about those count them apart.
        return volcar(u"SECCS"_s, u"NMSECC"_s) + volcar(u"DEPTS"_s, u"SECCION, NUMDEP"_s) +
               volcar(u"PLUSES"_s, u"SECCION, CODPLU"_s) +
               volcar(u"MovsAlm"_s, u"SECCION, CODIGO"_s) + volcar(u"GRUPOS"_s, u"CODGPO"_s) +
               volcar(u"BZAS"_s, u"SUGPO, NMBZA"_s) + volcar(u"Cross"_s, u"Secc, plu, Grupo"_s) +
               volcar(u"OFERTAS"_s, u"GRUPO"_s);
    }
};

} // namespace

TEST_F(Secciones, UnaSeccionNuevaTomaElNumeroSiguiente)
{
    OperacionesSeccion::Alta a = OperacionesSeccion::NuevaSeccion(db);
    EXPECT_TRUE(a.hecha);
    // The sample sections end at 9, so the next is 10. With the table empty the count starts again
    // at 1.
    EXPECT_EQ(a.numero, 10);
    EXPECT_EQ(a.nombre, GLOB740::CargaTexto(10765));
    EXPECT_EQ(valor(u"SELECT NOMSEC FROM SECCS WHERE NMSECC = 10"_s).toString(), a.nombre);

    db.Execute(u"DELETE FROM SECCS"_s);
    EXPECT_EQ(OperacionesSeccion::NuevaSeccion(db).numero, 1);

    // Past 999 nothing is written.
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (999, 'Ultima')"_s);
    a = OperacionesSeccion::NuevaSeccion(db);
    // The table holds 1 and 999 here. The numbers between them are free but are not used: the new
    // number follows the highest one. The two rows counted below are those same two.
    EXPECT_FALSE(a.hecha);
    EXPECT_EQ(cuenta(u"SECCS"_s), 2);
}

TEST_F(Secciones, UnDepartamentoNuevoNumeraDentroDeSuSeccion)
{
    // Section 9 has none, while sections 1, 4 and 7 have.
    OperacionesSeccion::Alta a = OperacionesDepto::NuevoDepto(db, 9);
    EXPECT_TRUE(a.hecha);
    // The count runs inside the section: 9 starts at 1 and goes on to 2, while section 4, whose
    // highest department is 2, gets 3.
    EXPECT_EQ(a.numero, 1);
    EXPECT_EQ(OperacionesDepto::NuevoDepto(db, 9).numero, 2);
    EXPECT_EQ(OperacionesDepto::NuevoDepto(db, 4).numero, 3);
    EXPECT_EQ(valor(u"SELECT NomDep FROM DEPTS WHERE SECCION = 9 AND NUMDEP = 1"_s).toString(),
              GLOB740::CargaTexto(10768));

    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (9, 99, 'Ultimo')"_s);
    // The next number would be 100, which no longer fits. The three rows left in section 9 are 1,
    // 2 and 99.
    EXPECT_FALSE(OperacionesDepto::NuevoDepto(db, 9).hecha);
    EXPECT_EQ(cuenta(u"DEPTS WHERE SECCION = 9"_s), 3);
}

TEST_F(Secciones, CopiarUnaSeccionSegunElModo)
{
    db.Execute(u"UPDATE SECCS SET NOMSEC = 'Frutas' WHERE NMSECC = 4"_s);
    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (4, 5, 'Citricos')"_s);
    // The source ends up with four PLUs, codes 1 to 3 in department 2 and code 7 in department 5,
    // so the copy has to keep both the gap in the codes and the department of each PLU.
    plus(4, 2, 1, 3);
    plus(4, 5, 7, 7);

    // Departments mode: departments and PLUs, no groups; the progress rises to 100.
    QList<int> avance;
    // The first flag asks for departments and PLUs, the second for groups. With four PLUs to copy,
    // the callback is expected four times, in steps of 25.
    const OperacionesSeccion::CopiaSeccion d =
        OperacionesSeccion::CopiarSeccion(db, 4, true, false, [&avance](int p) { avance << p; });
    ASSERT_EQ(d.estado, OperacionesSeccion::CopiaSeccion::Hecha);
    EXPECT_EQ(d.numero, 10);
    EXPECT_EQ(d.nombre, u"Copia de Frutas"_s);
    EXPECT_EQ(valor(u"SELECT NOMSEC FROM SECCS WHERE NMSECC = 10"_s).toString(), d.nombre);
    EXPECT_EQ(avance, (QList<int>{25, 50, 75, 100}));
    ASSERT_EQ(d.deptos.size(), 2);
    EXPECT_EQ(d.deptos[1].numero, 5);
    EXPECT_EQ(d.deptos[1].nombre, u"Citricos"_s);
    EXPECT_TRUE(d.grupos.isEmpty());
    // Gives the rows of one section without their first column, the section number, so that copy
    // and source can be compared on all the other columns. The tab in the prefix keeps section 1
    // from matching rows of section 10.
    auto sinSeccion = [this](const QString &tabla, const QString &orden, int seccion) {
        QStringList l;
        for (QString f : volcar(tabla, orden))
            if (f.startsWith(QString::number(seccion) + u'\t'))
                l << f.mid(f.indexOf(u'\t'));
        return l;
    };
    EXPECT_EQ(sinSeccion(u"DEPTS"_s, u"SECCION, NUMDEP"_s, 10),
              sinSeccion(u"DEPTS"_s, u"SECCION, NUMDEP"_s, 4));
    EXPECT_EQ(sinSeccion(u"PLUSES"_s, u"SECCION, CODPLU"_s, 10),
              sinSeccion(u"PLUSES"_s, u"SECCION, CODPLU"_s, 4));
    EXPECT_EQ(cuenta(u"GRUPOS WHERE SECCION = 10"_s), 0);

    // Groups mode: the groups with their devices under new numbers, nothing else.
    const OperacionesSeccion::CopiaSeccion g =
        OperacionesSeccion::CopiarSeccion(db, 4, false, true);
    ASSERT_EQ(g.estado, OperacionesSeccion::CopiaSeccion::Hecha);
    // Section 10 was taken by the copy above, so this one is 11. Group numbers run over the whole
    // table and not by section: the copy of group 12 becomes 21, not 13.
    EXPECT_EQ(g.numero, 11);
    ASSERT_EQ(g.grupos.size(), 1);
    EXPECT_EQ(g.grupos[0].numero, 21);
    EXPECT_EQ(g.grupos[0].nombre, u"Copia de Tienda"_s);
    EXPECT_EQ(g.grupos[0].tipo, 3);
    EXPECT_EQ(cuenta(u"GRUPOS WHERE SECCION = 11 AND CODGPO = 21"_s), 1);
    EXPECT_EQ(cuenta(u"BZAS WHERE SUGPO = 21"_s), 3);
    EXPECT_EQ(cuenta(u"DEPTS WHERE SECCION = 11"_s), 0);
    EXPECT_EQ(cuenta(u"PLUSES WHERE SECCION = 11"_s), 0);

    // A source that is gone copies nothing.
    EXPECT_EQ(OperacionesSeccion::CopiarSeccion(db, 5, true, true).estado,
              OperacionesSeccion::CopiaSeccion::SinOrigen);
}

TEST_F(Secciones, UnaCopiaQueNoTerminaNoDejaNada)
{
    plus(4, 2, 1, 3);
    const QStringList antes = todo();

    // The second PLU is refused half-way through.
    db.Execute(u"CREATE TRIGGER no_copia BEFORE INSERT ON PLUSES WHEN NEW.SECCION = 10 AND "
               "NEW.CODPLU = 2 BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    // In SQLite, RAISE(ABORT) undoes just the statement that failed and leaves the transaction
    // open. Rows the copy had already written go away only if the copy itself rolls back, which is
    // what the comparison below checks.
    EXPECT_THROW(OperacionesSeccion::CopiarSeccion(db, 4, true, false), ErrorBD);
    EXPECT_EQ(todo(), antes);
    db.Execute(u"DROP TRIGGER no_copia"_s);

    // A group copied with it past 9999: the whole copy is refused.
    db.Execute(
        u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, TIPO) VALUES (9999, 'Ultimo', 1, 1)"_s);
    const QStringList conUltimo = todo();
    const OperacionesSeccion::CopiaSeccion c =
        OperacionesSeccion::CopiarSeccion(db, 4, false, true);
    // The group with number 9999 belongs to section 1, yet it blocks a copy of section 4, because
    // the next group number would be 10000. The new section's own number was free, so tipoFuera
    // names the group as the kind that ran out.
    EXPECT_EQ(c.estado, OperacionesSeccion::CopiaSeccion::FueraDeRango);
    EXPECT_EQ(c.tipoFuera, NodosArbol::GrupoBalanzas);
    EXPECT_EQ(todo(), conUltimo);

    // And a section number past 999.
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (999, 'Ultima')"_s);
    const QStringList conUltima = todo();
    // In this mode no group is copied, so the group 9999 still in the table does not matter and
    // the section number is what fails.
    EXPECT_EQ(OperacionesSeccion::CopiarSeccion(db, 4, true, false).tipoFuera, NodosArbol::Seccion);
    EXPECT_EQ(todo(), conUltima);
}

TEST_F(Secciones, BorrarUnaSeccionAvisaYSeLlevaTodoLoSuyo)
{
    // Section 1: 12 PLUs in 3 departments, no groups.
    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (1, 2, 'Aves'), (1, 3, "
               "'Cerdo')"_s);
    // Six PLUs in department 1 and six in department 2 give the 12 of the warning. The two PLUs of
    // section 4 are there to show that the delete keeps to its own section.
    plus(1, 1, 1, 6);
    plus(1, 2, 7, 12);
    plus(4, 2, 1, 2);
    // Both rows belong to group 20 and differ in section, so a delete that went by group instead
    // of by section would be noticed.
    db.Execute(
        u"INSERT INTO Cross (Grupo, Secc, plu, borra) VALUES (20, 1, 3, 0), (20, 4, 1, 0)"_s);
    db.Execute(u"INSERT INTO OFERTAS (GRUPO, SECCION, CODIGO, PRECIO_0) VALUES (20, 1, 3, 10)"_s);
    db.Execute(
        u"INSERT INTO TOTPLU (LINK, GRUPO, SECCION, CODI, CON, IMP) VALUES (0, 20, 1, 3, 1, 10)"_s);

    // The question comes first, then one line for each kind of content that exists. Section 1 has
    // no groups and gets no line for them; section 9 has a single group and neither PLUs nor
    // departments, so it gets just that line.
    EXPECT_EQ(OperacionesSeccion::AvisoBorrarSeccion(db, 1),
              GLOB740::CargaTexto(10291) + u"\n"_s + GLOB740::CargaTexto(10297) + u" 12\n"_s +
                  GLOB740::CargaTexto(10298) + u" 3"_s);
    EXPECT_EQ(OperacionesSeccion::AvisoBorrarSeccion(db, 9),
              GLOB740::CargaTexto(10291) + u"\n"_s + GLOB740::CargaTexto(10764) + u" 1"_s);

    ASSERT_TRUE(OperacionesSeccion::BorrarSeccion(db, 1));
    for (const QString &t : {u"SECCS WHERE NMSECC = 1"_s,
                             u"DEPTS WHERE SECCION = 1"_s,
                             u"PLUSES WHERE SECCION = 1"_s,
                             u"MovsAlm WHERE SECCION = 1"_s,
                             u"Cross WHERE Secc = 1"_s,
                             u"OFERTAS WHERE SECCION = 1"_s})
        EXPECT_EQ(cuenta(t), 0) << t.toStdString();
    // Other sections and the totals stay.
    EXPECT_EQ(cuenta(u"PLUSES WHERE SECCION = 4"_s), 2);
    EXPECT_EQ(cuenta(u"MovsAlm WHERE SECCION = 4"_s), 2);
    EXPECT_EQ(cuenta(u"Cross WHERE Secc = 4"_s), 1);
    EXPECT_EQ(cuenta(u"TOTPLU WHERE SECCION = 1"_s), 1);

    // A section's groups go as a group delete takes them.
    ASSERT_TRUE(OperacionesSeccion::BorrarSeccion(db, 4));
    // Group 12 hangs on section 4. Its devices and sessions go with it, while its row in TOTGRT
    // stays, as totals do.
    EXPECT_EQ(cuenta(u"GRUPOS WHERE CODGPO = 12"_s), 0);
    EXPECT_EQ(cuenta(u"BZAS WHERE SUGPO = 12"_s), 0);
    EXPECT_EQ(cuenta(u"Sesiones WHERE CODGPO = 12"_s), 0);
    EXPECT_EQ(cuenta(u"TOTGRT WHERE GRUPO = 12"_s), 1);

    // Deleting a section that is already gone is reported with false and not with an exception.
    EXPECT_FALSE(OperacionesSeccion::BorrarSeccion(db, 4));
}

TEST_F(Secciones, UnBorradoRechazadoDejaLasTablasComoEstaban)
{
    plus(4, 2, 1, 3);
    // The trigger stops at PLU 3, which is in department 2 of section 4, so the same refusal
    // reaches both the section delete and the department delete.
    db.Execute(u"CREATE TRIGGER no_borra BEFORE DELETE ON PLUSES WHEN OLD.CODPLU = 3 BEGIN "
               "SELECT RAISE(ABORT, 'no'); END"_s);
    const QStringList antes = todo();
    EXPECT_THROW(OperacionesSeccion::BorrarSeccion(db, 4), ErrorBD);
    EXPECT_THROW(OperacionesDepto::BorrarDepto(db, 4, 2), ErrorBD);
    EXPECT_EQ(todo(), antes);
    // A delete that was rolled back must not announce its section as changed either.
    EXPECT_FALSE(GLOB740::SeccionesCambiadas.isValid());
}

TEST_F(Secciones, RenumerarUnaSeccionLlevaSusFilasConElla)
{
    plus(4, 2, 1, 2);
    db.Execute(u"INSERT INTO Cross (Grupo, Secc, plu, borra) VALUES (12, 4, 1, 0)"_s);
    db.Execute(u"INSERT INTO ALBA_CAB (NUMALB) VALUES (1)"_s);
    // The three line tables share SECCION and CODIGO, but the column with the document number has
    // a different name in each.
    for (const QString &t : {u"ALBA_LIN"_s, u"PEDI_LIN"_s, u"INVE_LIN"_s})
        db.Execute(u"INSERT INTO %1 (%2, SECCION, CODIGO) VALUES (1, 4, 1)"_s.arg(
            t,
            t == u"ALBA_LIN"_s   ? u"NUMALB"_s
            : t == u"PEDI_LIN"_s ? u"NUMPED"_s
                                 : u"NUMINV"_s));
    db.Execute(
        u"INSERT INTO TOTPLU (LINK, GRUPO, SECCION, CODI, CON, IMP) VALUES (0, 12, 4, 1, 1, 10)"_s);

    // The label carries both the new number and the name. The text that comes back is written anew
    // with the number padded to three digits, so (5) returns as (005).
    NodosArbol::Renombre r =
        OperacionesSeccion::RenombrarSeccion(db, 4, NodosArbol::LeerEtiqueta(u"(5) Frutas"_s));
    ASSERT_TRUE(r.aceptado);
    EXPECT_EQ(r.texto, u"(005) Frutas"_s);
    for (const QString &t : {u"DEPTS"_s,
                             u"PLUSES"_s,
                             u"MovsAlm"_s,
                             u"GRUPOS"_s,
                             u"OFERTAS"_s,
                             u"ALBA_LIN"_s,
                             u"PEDI_LIN"_s,
                             u"INVE_LIN"_s}) {
        // Zero rows under 4 would also hold for an empty table, so the second check asks for at
        // least one row under 5.
        EXPECT_EQ(filas(t, u"SECCION"_s, 4), 0) << t.toStdString();
        EXPECT_GT(filas(t, u"SECCION"_s, 5), 0) << t.toStdString();
    }
    // Cross calls its section column Secc, which is why it stays out of the loop. The TOTPLU row
    // keeps section 4: totals are not renumbered.
    EXPECT_EQ(filas(u"Cross"_s, u"Secc"_s, 5), 1);
    EXPECT_EQ(filas(u"TOTPLU"_s, u"SECCION"_s, 4), 1);

    // A number already taken: the engine's duplicate key, nothing moved.
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (7, 'Verduras')"_s);
    const QStringList antes = todo();
    r = OperacionesSeccion::RenombrarSeccion(db, 5, NodosArbol::LeerEtiqueta(u"(7) Verduras"_s));
    EXPECT_FALSE(r.aceptado);
    // The duplicate key comes back inside the result instead of being thrown, unlike the refused
    // deletes. The ASSERT has to come first, because the next line dereferences the error.
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->numero(), ErrorBD::ClaveDuplicada);
    EXPECT_EQ(todo(), antes);
}

TEST_F(Secciones, BorrarUnDepartamentoMarcaSusPlusParaBorrarEnLasBalanzas)
{
    // Section 2: scale groups 30 and 31, a cash-register group 32; 15 PLUs in
    // department 3, two in department 4.
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (2, 'Pescaderia')"_s);
    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (2, 3, 'Mar'), (2, 4, 'Rio'), "
               "(2, 5, 'Vacio')"_s);
    db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, TIPO) VALUES (30, 'A', 2, 1), "
               "(31, 'B', 2, 4), (32, 'C', 2, 3)"_s);
    plus(2, 3, 1, 15);
    plus(2, 4, 16, 17);

    // The warning counts the PLUs of this department alone, 15 of the 17 in the section.
    // Department 5 has none and gets the bare question.
    EXPECT_EQ(OperacionesDepto::AvisoBorrarDepto(db, 2, 3),
              GLOB740::CargaTexto(10296) + u"\n"_s + GLOB740::CargaTexto(10297) + u" 15"_s);
    EXPECT_EQ(OperacionesDepto::AvisoBorrarDepto(db, 2, 5), GLOB740::CargaTexto(10296));

    ASSERT_TRUE(OperacionesDepto::BorrarDepto(db, 2, 3));
    EXPECT_EQ(cuenta(u"DEPTS WHERE SECCION = 2 AND NUMDEP = 3"_s), 0);
    EXPECT_EQ(cuenta(u"PLUSES WHERE SECCION = 2"_s), 2);
    EXPECT_EQ(cuenta(u"MovsAlm WHERE SECCION = 2"_s), 2);
    // Exactly those 15, for each scale group of the section, to be deleted.
    EXPECT_EQ(cuenta(u"Cross"_s), 30);
    // By now the PLUs are gone from PLUSES, and their codes remain in Cross with borra set.
    // Fifteen codes for two scale groups make 30 rows; as the total is also 30, there is none for
    // group 32 or for PLUs 16 and 17.
    EXPECT_EQ(cuenta(u"Cross WHERE Secc = 2 AND plu BETWEEN 1 AND 15 AND borra AND Grupo IN "
                     "(30, 31)"_s),
              30);
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{2});

    // Without PLUs nothing is marked.
    ASSERT_TRUE(OperacionesDepto::BorrarDepto(db, 2, 5));
    EXPECT_EQ(cuenta(u"Cross"_s), 30);
    // The first delete of department 5 succeeded though it had no PLUs; the second finds no
    // department and returns false.
    EXPECT_FALSE(OperacionesDepto::BorrarDepto(db, 2, 5));
}

TEST_F(Secciones, RenumerarUnDepartamentoLlevaSusPlusYLosMarca)
{
    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (4, 3, 'Verdura')"_s);
    // Two PLUs move with department 2, and the one in department 3 must stay where it is and
    // unmarked.
    plus(4, 2, 1, 2);
    plus(4, 3, 3, 3);
    // Group 40 of type 1 takes section 4 to the scales.
    db.Execute(
        u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, TIPO) VALUES (40, 'Basculas', 4, 1)"_s);

    NodosArbol::Renombre r =
        OperacionesDepto::RenombrarDepto(db, 4, 2, NodosArbol::LeerEtiqueta(u"(6) Fruta"_s));
    ASSERT_TRUE(r.aceptado);
    // Department numbers are padded to two digits, where section numbers take three.
    EXPECT_EQ(r.texto, u"(06) Fruta"_s);
    EXPECT_EQ(cuenta(u"PLUSES WHERE SECCION = 4 AND DEPTO = 6"_s), 2);
    EXPECT_EQ(cuenta(u"PLUSES WHERE SECCION = 4 AND DEPTO = 3"_s), 1);
    // Two PLUs for one scale group give two rows. Group 12 of the same section is of type 3 and
    // gets none. Here borra is off, since the PLUs still exist under their new department.
    EXPECT_EQ(cuenta(u"Cross WHERE Secc = 4 AND Grupo = 40 AND NOT borra"_s), 2);
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{4});

    // A name alone moves nothing.
    r = OperacionesDepto::RenombrarDepto(db, 4, 6, NodosArbol::LeerEtiqueta(u"Frutas"_s));
    // A label without a number keeps the current one, so the text still says 06. The two rows in
    // Cross are those of the renumbering above.
    EXPECT_EQ(r.texto, u"(06) Frutas"_s);
    EXPECT_EQ(cuenta(u"Cross"_s), 2);

    // A number already taken is refused and nothing moves.
    const QStringList antes = todo();
    r = OperacionesDepto::RenombrarDepto(db, 4, 6, NodosArbol::LeerEtiqueta(u"(3) X"_s));
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->numero(), ErrorBD::ClaveDuplicada);
    // The dump includes Cross, so this also proves that a refused renumbering leaves no new marks
    // for the scales.
    EXPECT_EQ(todo(), antes);
}
