/*
 * Guards event delivery: notify hands Qt's own delivery to ProtegerDeErrores as a lambda, so when
 * events nest, the innermost delivery catches the error and shows it.
 */
#include "Aplicacion.h"

#include "Dialogos.h"
#include "Glob740Base.h"
#include "db/ErrorEjecucion.h"

bool ProtegerDeErrores(const std::function<bool()> &entrega)
{
    try {
        return entrega();
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    } catch (const std::exception &e) {
        Dialogos::MsgBox(QString::fromLocal8Bit(e.what()), Dialogos::vbCritical);
    }
    return false;
}

bool Aplicacion::notify(QObject *receptor, QEvent *evento)
{
    return ProtegerDeErrores([&] { return QApplication::notify(receptor, evento); });
}
