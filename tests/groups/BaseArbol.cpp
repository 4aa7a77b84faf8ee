/*
 * Fills the start-up database with the small set of groups that the tree tests work on, and counts
 * rows for them. SetUp lets BaseGrupos create the database, clears what start-up put there and
 * inserts the rows in one fixed list. The expected numbers in the tests rest on these rows, so
 * changing one here changes results there.
 */
#include "BaseArbol.h"

using namespace Qt::Literals::StringLiterals;

void BaseArbol::SetUp()
{
    BaseGrupos::SetUp();
    // A failed ASSERT in the base leaves just that function, so without this check the inserts
    // would run on a database that was not opened.
    if (HasFatalFailure())
        return;
    for (const QString &sql : {
             u"DELETE FROM BZAS"_s,
             u"DELETE FROM Sesiones"_s,
             u"DELETE FROM GRUPOS"_s,
             u"DELETE FROM SECCS"_s,
             u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (1, 'Carniceria'), (4, 'Fruteria'), "
             "(9, 'Panaderia')"_s,
             u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (1, 1, 'Carnes'), (4, 2, "
             "'Frutas'), (7, 3, 'Huerfano')"_s,
             u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, TIPO) VALUES (12, 'Tienda', 4, 3), "
             "(20, 'Pesaje', 9, 1), (15, 'Perdido', 7, 1)"_s,
             u"INSERT INTO BZAS (SUGPO, NMBZA, TIPO, ADDR) VALUES (12, 0, 1, 1), (12, 1, 1, 2), "
             "(12, 2, 2, 3), (20, 0, 3, 0)"_s,
             u"INSERT INTO Sesiones (CODGPO) VALUES (12), (20)"_s,
             u"INSERT INTO Cross (Grupo, Secc, plu, borra) VALUES (12, 4, 1, 0), (20, 9, 1, 0)"_s,
             u"INSERT INTO OFERTAS (GRUPO, SECCION, CODIGO, PRECIO_0) VALUES (12, 4, 1, 150)"_s,
             u"INSERT INTO TOTGRT (LINK, GRUPO, CODI, CON, IMP) VALUES (3, 12, 1, 5, 900)"_s,
             u"INSERT INTO PEDI_CAB (NUMPED, GRUPO) VALUES (1, 12)"_s,
             u"INSERT INTO INVE_CAB (NUMINV, GRUPO) VALUES (1, 12)"_s,
         })
        db.Execute(sql);
}

int BaseArbol::filas(const QString &tabla, const QString &campo, int valor)
{
    // The base's valor is named in full because the parameter valor hides it. Table and column go
    // in as text, since SQL cannot bind names; the value is bound.
    return BaseGrupos::valor(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(tabla, campo), {valor})
        .toInt();
}
