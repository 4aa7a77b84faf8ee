// Test main shared by every test executable: the program's application
// object (with its error guard) on the offscreen platform (unless
// QT_QPA_PLATFORM says otherwise), then GoogleTest.
//
// Every test starts and ends with the process-wide state of a fresh start
// (EstadoProceso::Reiniciar), so the cases of one program pass together, in
// any order (--gtest_shuffle), as they pass one per process. A dialog that
// no Guion answers fails the test instead of waiting for a window.
#include "Aplicacion.h"
#include "Dialogos.h"
#include "EstadoProceso.h"

#include <gtest/gtest.h>

namespace {

class EstadoLimpio : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { EstadoProceso::Reiniciar(); }
    void OnTestEnd(const ::testing::TestInfo &) override { EstadoProceso::Reiniciar(); }
};

Dialogos::Contestacion sinGuion(const Dialogos::Peticion &p)
{
    ADD_FAILURE() << "dialog without a Guion: " << p.clase.toStdString() << ": "
                  << p.texto.toStdString();
    return Dialogos::sinEleccion(p);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    Aplicacion app(argc, argv);
    Dialogos::instalarContestador(&sinGuion);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EstadoLimpio);
    return RUN_ALL_TESTS();
}
