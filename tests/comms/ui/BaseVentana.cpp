/*
 * Keeps one manager window per test, created on the first call to ventana() and tracked by a
 * QPointer that turns null once the window is destroyed. SetUp connects the timer that sinModal
 * later starts, and TearDown destroys windows before BaseComm's own teardown.
 */
#include "BaseVentana.h"

#include "GestCommIf.h"
#include "Glob740Idioma.h"
#include "VentanaCerrSes.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

void BaseVentana::SetUp()
{
    BaseComm::SetUp();
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
    for (int tipo = 1; tipo <= 4; ++tipo)
        grupo(tipo, tipo, 2, QVariant(), 1);
    m_vigiaModal.setSingleShot(true);
    // The timer also fires inside a dialog's nested event loop, so reject() lets a blocked exec()
    // return.
    QObject::connect(&m_vigiaModal, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "a dialog opened: " << d->objectName().toStdString();
            d->reject();
        }
    });
}

void BaseVentana::TearDown()
{
    m_vigiaModal.stop();
    delete m_ventana.data();
    // Catches a window that m_ventana does not track.
    if (gestcomm *g = gestcomm::Existente())
        delete g;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VentanaCerrSes::Registrar({});
    GestCommIf::RegistrarFabrica({});
    GestCommIf::Registrar(nullptr);
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
    BaseComm::TearDown();
}

gestcomm *BaseVentana::ventana()
{
    if (!m_ventana) {
        m_ventana = new gestcomm(&gestor());
        m_ventana->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_ventana));
    }
    return m_ventana;
}

bool BaseVentana::ventanaIda()
{
    // Deferred deletions need this explicit flush, as processEvents() alone skips them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_ventana.isNull();
}

void BaseVentana::sinModal(int ms)
{
    m_vigiaModal.start(ms);
}
