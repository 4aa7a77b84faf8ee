// Each family of the conversation on its own, over tasks held by a stand-in
// driver: what it makes of an answer and which step it goes on to, with no
// link, manager or database.

#include "Conductor.h"
#include "ConversacionCajas.h"
#include "ConversacionDocumentos.h"
#include "ConversacionGrupo.h"
#include "ConversacionPLU.h"
#include "ConversacionTVO.h"
#include "ConversacionTotalesKLD.h"
#include "Glob740Grupos.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The answer of a KLD scale naming PLU code in its code field.
QByteArray respuestaPLU(int codigo)
{
    return QByteArray(20, '0') + QByteArray::number(codigo).rightJustified(7, '0') +
           QByteArray(20, '0');
}

} // namespace

// A VRN group's full renewal asks each scale for its next PLU (step 10):
// one the section lacks is deleted (step 12), the question goes on from the
// code after it, and "no further PLU" takes the question past every code.
TEST(Familias, RenovacionPLUPreguntaBorraYAcaba)
{
    Conductor d;
    ConversacionPLU plu(d);
    TareaCom &t = d.nueva(TipoTarea::TxPLUs, 4, 10);
    t.Todos = true;
    t.Desde = 3;
    t.Hasta = 9999999;

    plu.Decodificar(0, 100, respuestaPLU(42));
    EXPECT_EQ(t.Desde, 42);
    plu.Avanzar(0);
    EXPECT_EQ(t.Paso, 12) << "the section has no row for 42: it goes";
    plu.Avanzar(0);
    EXPECT_EQ(t.Paso, 10);
    EXPECT_EQ(t.Desde, 43);

    plu.Decodificar(0, 0, "ERR05");
    EXPECT_GE(t.Desde, t.Hasta) << "no further PLU: nothing left to ask";
}

// The listing of a scale's PLUs goes from each code the scale names to the
// next; "ERR05" ends it and nothing moves it on.
TEST(Familias, ListadoPLUHastaERR05)
{
    Conductor d;
    ConversacionPLU plu(d);
    TareaCom &t = d.nueva(TipoTarea::RxDatosPLU, 1, 0);
    t.Desde = 1;

    plu.Decodificar(0, 101, respuestaPLU(57));
    EXPECT_EQ(t.Desde, 57);
    plu.Avanzar(0);
    EXPECT_EQ(t.Desde, 58);
    plu.Decodificar(0, 0, "ERR05");
    plu.Avanzar(0);
    EXPECT_EQ(t.Desde, 0);
}

// Operators by hour: only the answer of the request's code for the slot and
// hour asked (or later) is taken; the hours run 0-23 per slot, and slot 0
// ends the list past the group's last slot.
TEST(Familias, TotalesOperadorHora)
{
    Conductor d;
    ConversacionTotalesKLD tot(d);
    TareaCom &t = d.nueva(TipoTarea::RxOperadorHora, 1, 1);
    t.Desde = 3;
    t.Linea = 9;

    const QByteArray ceros(18, '0');
    const QByteArray venta = "0309" + ceros + "00001";
    EXPECT_TRUE(tot.Respuesta(0, 820, venta));
    EXPECT_FALSE(tot.Respuesta(0, 800, venta)) << "another request's code";
    EXPECT_FALSE(tot.Respuesta(0, 820, "0308" + ceros + "00001")) << "an earlier hour";
    EXPECT_TRUE(tot.Respuesta(0, std::nullopt, venta)) << "no code to check";

    tot.Decodificar(0, 820, venta);
    EXPECT_TRUE(t.TotalesRecibidos);
    tot.Avanzar(0);
    EXPECT_EQ(t.Linea, 10);
    t.Linea = 23;
    tot.Avanzar(0);
    EXPECT_EQ(t.Desde, 4);
    EXPECT_EQ(t.Linea, 0);

    tot.Decodificar(0, 820, "00" + QByteArray(25, '0'));
    tot.Avanzar(0);
    EXPECT_GT(t.Desde, GLOB740::MaxOperadoresGrupo(1));
    tot.Soltar(t);
}

// A register's rows are held until its end record; then they go to the
// batched writer, and the task counts as having received.
TEST(Familias, CajaGuardaElInformeAlFinal)
{
    Conductor d;
    ConversacionPLU plu(d);
    ConversacionTotalesKLD tot(d);
    ConversacionCajas cajas(d, plu, tot);
    TareaCom &t = d.nueva(TipoTarea::RxGranTotal, 3, 2);
    t.Direcciones = {1, 2};

    const QByteArray total = "0017000000000002000000030";
    const QByteArray fin = "0099000000000000000000000";
    ASSERT_EQ(cajas.TomarRegistro(0, total), QList<QByteArray>{total});
    cajas.Decodificar(0, 2060, total);
    EXPECT_FALSE(t.TotalesRecibidos);
    ASSERT_EQ(cajas.TomarRegistro(0, fin), QList<QByteArray>{fin});
    cajas.Decodificar(0, 2060, fin);
    EXPECT_TRUE(t.TotalesRecibidos);
    cajas.Soltar(t);
    tot.Soltar(t);
}

// A zeroing goes to every register before its next record.
TEST(Familias, CajaCadaRegistroATodas)
{
    Conductor d;
    ConversacionPLU plu(d);
    ConversacionTotalesKLD tot(d);
    ConversacionCajas cajas(d, plu, tot);
    TareaCom &t = d.nueva(TipoTarea::PuestaACero, 3, 1);
    t.Direcciones = {4, 5, 6};

    std::vector<std::pair<int, int>> pasos; // (step, register) of each record
    while (t.Paso <= 3) {
        pasos.emplace_back(t.Paso, t.EquipoActual);
        cajas.Avanzar(0);
    }
    const std::vector<std::pair<int, int>> esperados{
        {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}};
    EXPECT_EQ(pasos, esperados);
}

// An order from a TORVA group: the request, the wait for its records, the
// record that asks for the second stream, its wait, and the end.
TEST(Familias, PedidoTorvaPasos)
{
    Conductor d;
    ConversacionPLU plu(d);
    ConversacionTotalesKLD tot(d);
    ConversacionDocumentos docs(d);
    ConversacionTVO tvo(d, plu, tot, docs);
    TareaCom &t = d.nueva(TipoTarea::RxPedidos, 2, 1);
    const std::map<int, int> siguiente{{1, 2}, {2, 2}, {3, 4}, {4, 0}};
    for (const auto &[paso, despues] : siguiente) {
        t.Paso = paso;
        tvo.Avanzar(0);
        EXPECT_EQ(t.Paso, despues) << paso;
    }
}

// A TORVA reception starting again asks its first range again; a delete-all
// only goes back to its request.
TEST(Familias, TorvaReiniciaDesdeLoPedido)
{
    Conductor d;
    ConversacionPLU plu(d);
    ConversacionTotalesKLD tot(d);
    ConversacionDocumentos docs(d);
    ConversacionTVO tvo(d, plu, tot, docs);
    TareaCom &rx = d.nueva(TipoTarea::RxPLUs, 2, 2);
    rx.DesdePedido = 100;
    rx.Desde = 250;
    TareaCom &borrar = d.nueva(TipoTarea::BorrarPLUs, 2, 2);
    borrar.Desde = 5;

    tvo.Reiniciar(0);
    tvo.Reiniciar(1);
    EXPECT_EQ(d.tareas[0].Paso, 1);
    EXPECT_EQ(d.tareas[0].Desde, 100);
    EXPECT_EQ(d.tareas[1].Paso, 1);
    EXPECT_EQ(d.tareas[1].Desde, 5);
}

// The answer to a KLD document's closing record makes it whole.
TEST(Familias, DocumentoEnteroAlCerrar)
{
    Conductor d;
    ConversacionDocumentos docs(d);
    TareaCom &t = d.nueva(TipoTarea::RxInventarios, 1, 2);
    docs.Decodificar(0, 880, "1");
    EXPECT_EQ(t.Paso, 0);
}

// A group's configuration: one record for each of its first three steps,
// five of the fourth, one per department, one each of steps 6 to 10, and
// one per operator, then the end (step 12).
TEST(Familias, ConfiguracionDeGrupoRecorreSusPasos)
{
    for (int tipo : {1, 4}) {
        SCOPED_TRACE(tipo);
        Conductor d;
        ConversacionGrupo grupo(d);
        TareaCom &t = d.nueva(TipoTarea::TxConfigGrupo, tipo, 1);
        std::map<int, int> registros; // step -> records
        for (int n = 0; t.Paso < 12 && n < 1000; ++n) {
            ++registros[t.Paso];
            grupo.Avanzar(0);
        }
        const std::map<int, int> esperados{{1, 1},
                                           {2, 1},
                                           {3, 1},
                                           {4, 5},
                                           {5, GLOB740::MaxDepartamentosGrupo(tipo)},
                                           {6, 1},
                                           {7, 1},
                                           {8, 1},
                                           {9, 1},
                                           {10, 1},
                                           {11, GLOB740::MaxOperadoresGrupo(tipo)}};
        EXPECT_EQ(registros, esperados);
        EXPECT_EQ(t.Paso, 12);
    }
}
