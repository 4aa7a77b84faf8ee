#pragma once
// The test database of the capture viewers: operators 5 LUIS and 7 MARTA,
// groups made on demand with them in slots 1 and 3, PLUs of section 1;
// every viewer and dialog the case left is gone at its end.

#include "BaseCaptura.h"
#include "Filtro.h"
#include "Grupo.h"
#include "VerTkCerr.h"
#include "VerTrAbi.h"

class BaseVisores : public BaseCaptura
{
public:
    void SetUp() override
    {
        BaseCaptura::SetUp();
        db.Execute(
            QStringLiteral("INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (5, 'LUIS'), (7, 'MARTA')"));
    }
    void TearDown() override
    {
        if (VerTrAbi *v = VerTrAbi::Existente())
            delete v;
        if (Filtro *f = Filtro::Existente())
            delete f;
        if (VerTkCerr *c = VerTkCerr::Existente())
            delete c;
        BaseCaptura::TearDown();
    }

    // A group with operator 7 in slot 3 and 5 in slot 1 (none with ops empty).
    void grupo(int codigo, const QString &nombre, int tipo, bool conOperadores = true)
    {
        Grupo g;
        g.tipo = qint16(tipo);
        if (conOperadores) {
            g.AbreOperadores();
            g.setCodOperador(1, 5);
            g.setCodOperador(3, 7);
            g.CierraOperadores();
        }
        g.SaveAs(qint16(codigo), nombre);
    }
    void plu(int codigo, const QString &nombre)
    {
        db.Execute(QStringLiteral("INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU) VALUES (1, ?, ?)"),
                   {codigo, nombre});
    }
};
