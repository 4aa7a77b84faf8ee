#pragma once
// Recording stand-ins for the windows an automatic process works through:
// the communication manager, the session closing, the period browser and the
// export. Every member the runner calls is written to one list of calls, in
// order, as "Member(arguments)"; what the window itself is asked (show,
// enable, front, place, unload) goes to a second list. Their answers are set
// by the test.

#include "GestCommIf.h"
#include "VentanasMarcha.h"

#include <QStringList>

#include <functional>

class Suplentes
{
public:
    Suplentes();
    ~Suplentes();

    VentanasMarcha ventanas();

    QStringList llamadas;
    QStringList ventanasPedidas;

    // The manager: loaded after its window is shown; its queue as
    // CuantosQuedan counts it (waiting or running, with a problem).
    bool cargado = false;
    int pendientes = 0;
    int fallidas = 0;
    // Called after each recorded manager call (a test moves the queue on)
    // and each call of the session closing and the period browser that
    // answers with exito or periodosCierre.
    std::function<void(const QString &)> alLlamar;

    // Answers of the session closing and the period browser.
    GESTTOT::ListaPeriodos periodosCierre;
    int estadoTrasCierre = 0;
    qint32 periodoCreado = 1;
    bool exito = true;
    QList<qint32> seleccion;

    // The watcher the manager was given last.
    VigilanteIf *vigilante = nullptr;

private:
    class Gestor;
    class VGestor;
    class VCierre;
    class VPeriodos;
    class VExportacion;
    Gestor *m_gestor;
    VGestor *m_vgestor;
    VCierre *m_cierre;
    VPeriodos *m_periodos;
    VExportacion *m_exportacion;
};
