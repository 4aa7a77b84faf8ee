// The data selection on its own, over a database and a stand-in driver: the
// first step of each kind, the first changed PLU, a new document.

#include "SeleccionDatos.h"

#include "BaseComm.h"
#include "Conductor.h"
#include "ConversacionDocumentos.h"
#include "ConversacionGrupo.h"
#include "ConversacionPLU.h"
#include "Glob740Base.h"
#include "PLU.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Seleccion : public BaseComm
{
protected:
    void SetUp() override
    {
        BaseComm::SetUp();
        grupo(1, 1, 2, QVariant(), 1, {0, 1});
    }
    void TearDown() override
    {
        for (TareaCom &t : d.tareas) {
            plu.Soltar(t);
            docs.Soltar(t);
            GLOB740::CerrarTabla(t.Datos);
            GLOB740::CerrarTabla(t.DatosRx);
        }
        BaseComm::TearDown();
    }

    // Task 0 of kind for group 1 (section 1), selected.
    TareaCom &seleccionar(int kind, bool todos = true, int tipoGrupo = 1)
    {
        TareaCom &t = d.nueva(kind, tipoGrupo, 0);
        t.CodGrupo = 1;
        t.Seccion = 1;
        t.Todos = todos;
        t.Hasta = 9999999;
        t.EquipoActual = 1;
        sel.Seleccionar(int(d.tareas.size()) - 1);
        return d.tareas.back();
    }
    void anadirPLU(qint32 c)
    {
        PLU p(1, c, 1);
        p.Guardar(db);
    }

    Conductor d;
    ConversacionPLU plu{d};
    ConversacionGrupo grupos{d};
    ConversacionDocumentos docs{d};
    SeleccionDatos sel{d, plu, grupos, docs};
};

} // namespace

// Each kind starts at its first step, from its first item, its data let go
// first and ready after.
TEST_F(Seleccion, PrimerPasoDeCadaClase)
{
    const struct
    {
        int kind, paso, desde, linea;
    } casos[] = {
        {6, 1, 0, 0},
        {7, 1, 0, 0},
        {5, 1, 0, 0},
        {18, 1, 1, 0},
        {19, 1, 1, 0},
        {20, 1, 0, 0},
        {21, 1, 1, 0},
        {24, 0, 1, 0},
        {1, 2, 0, 0}, // no PLU in the section: on to the deletions
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.kind);
        const int antes = d.liberadas;
        const TareaCom &t = seleccionar(c.kind);
        EXPECT_EQ(d.liberadas, antes + 1);
        EXPECT_EQ(t.Paso, c.paso);
        EXPECT_EQ(t.Desde, c.desde);
        EXPECT_EQ(t.Linea, c.linea);
        EXPECT_EQ(t.EquipoActual, 0);
        EXPECT_TRUE(t.DatosListos);
        EXPECT_FALSE(t.TotalesRecibidos);
    }
    // The operators' receptions read the group's row.
    const TareaCom &op = d.tareas[3];
    ASSERT_TRUE(op.Datos.isOpen());
    EXPECT_EQ(op.Datos[u"CODGPO"].toInt(), 1);
}

// A send of the changed PLUs starts at the first PLU the group lacks: one
// it holds (a mark without deletion) is passed over; with none lacking, the
// deletions follow. The group's offers on the section are read with it.
TEST_F(Seleccion, PrimerPLUCambiado)
{
    for (qint32 c : {3, 5, 8})
        anadirPLU(c);
    for (qint32 c : {3, 5})
        db.Execute(u"INSERT INTO Cross (Grupo, Secc, plu, borra) VALUES (1, 1, ?, 0)"_s, {c});
    db.Execute(u"INSERT INTO OFERTAS (GRUPO, SECCION, CODIGO, PRECIO_0, Enviado, borrado)"
               " VALUES (1, 1, 8, 100, 1, 0)"_s);
    const TareaCom &t = seleccionar(1, false);
    EXPECT_EQ(t.Paso, 1);
    ASSERT_FALSE(t.Datos.Eof());
    EXPECT_EQ(t.Datos[u"CODPLU"].toInt(), 8);
    ASSERT_NE(t.Ofertas.Buscar(1, 8), nullptr);
    EXPECT_EQ(t.Ofertas.Buscar(1, 8)->precios[0], 100);

    db.Execute(u"INSERT INTO Cross (Grupo, Secc, plu, borra) VALUES (1, 1, 8, 0)"_s);
    EXPECT_EQ(seleccionar(1, false).Paso, 2);
}

// A VRN group's full renewal asks first for a PLU from code 3 on, unless
// the section's first PLU is that one.
TEST_F(Seleccion, RenovacionEmpiezaPreguntando)
{
    const TareaCom &vacia = seleccionar(1, true, 4);
    EXPECT_EQ(vacia.Desde, 3);
    EXPECT_EQ(vacia.Paso, 10);
    anadirPLU(3);
    EXPECT_EQ(seleccionar(1, true, 4).Paso, 11);
}

// An order reception numbers a new document and waits for its lines.
TEST_F(Seleccion, PedidoNuevo)
{
    const TareaCom &t = seleccionar(TipoTarea::RxPedidos);
    EXPECT_GT(t.Documento, 0);
    EXPECT_EQ(t.Hasta, t.Documento);
    EXPECT_EQ(t.Paso, 1);
    EXPECT_EQ(t.Desde, 0);
    EXPECT_TRUE(t.DatosRx.isOpen());
}
