/*
 * Checks that the option windows can be opened through the VentanasOpciones registry only once
 * OpcionesGrupoUi::Registrar has filled it. The same calls are made before and after registering:
 * first they return false and create nothing, then they return true and leave a window under the
 * given parent. The registry outlives a test, so the fixture empties it at the end.
 */
#include "AvanGpo.h"
#include "BaseOpciones.h"
#include "EdIvaDept.h"
#include "EdIvaSeccs.h"
#include "EdOpsGpo.h"
#include "OpcionesGrupoUi.h"

using namespace Qt::StringLiterals;
using VentanasOpciones::Ventana;

class RegistroTest : public BaseOpciones
{
protected:
    void TearDown() override
    {
        // Registering an empty entry takes the window out again; otherwise later tests in the same
        // process would find it registered.
        for (Ventana v : {Ventana::Avanzadas, Ventana::Operadores, Ventana::IvaDepartamentos})
            VentanasOpciones::Registrar(v, {});
        VentanasOpciones::RegistrarIvaSeccion({});
        BaseOpciones::TearDown();
    }
};

TEST_F(RegistroTest, LosEditoresYElArbolAbrenLasVentanasRegistradas)
{
    Grupo g;
    g.tipo = 1;
    EditorFalso ed;
    QWidget arbol;
    // Section 8 and its department are the rows for the section window asked for below.
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC, IVAs) VALUES (8, 'X', '7@7@7@7@7')"_s);
    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep, IVA) VALUES (8, 1, 'D', 1)"_s);

    // Nothing registered: the commands do nothing.
    EXPECT_FALSE(VentanasOpciones::Abrir(Ventana::Avanzadas, g, ed));
    EXPECT_FALSE(VentanasOpciones::AbrirIvaSeccion(8, &arbol));
    EXPECT_TRUE(ed.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());

    OpcionesGrupoUi::Registrar();
    EXPECT_TRUE(VentanasOpciones::Abrir(Ventana::Avanzadas, g, ed));
    EXPECT_TRUE(VentanasOpciones::Abrir(Ventana::Operadores, g, ed));
    EXPECT_TRUE(VentanasOpciones::Abrir(Ventana::IvaDepartamentos, g, ed));
    EXPECT_TRUE(VentanasOpciones::AbrirIvaSeccion(8, &arbol));
    // Each window is searched for under the widget passed to its call, which shows that it was
    // created with that parent.
    EXPECT_TRUE(ed.findChild<AvanGpo *>());
    EXPECT_TRUE(ed.findChild<EdOpsGpo *>());
    EXPECT_TRUE(ed.findChild<EdIvaDept *>());
    EXPECT_TRUE(arbol.findChild<EdIvaSeccs *>());
}
