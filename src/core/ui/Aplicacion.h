#pragma once
// The program's application object and its guard: no error may cross the
// event loop. An error that an event handler (a slot, a timer, a click) lets
// out is shown through Dialogos, a run-time error (database or language)
// with the program's own text (GLOB740::MensajeErrorBD) and any other with
// its description; the event
// counts as not handled and the program goes on.

#include <QApplication>

#include <functional>

class Aplicacion : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receptor, QEvent *evento) override;
};

// Runs entrega and returns its result; an error it lets out is shown as
// above and the result is false. The guard of every event, and of start-up.
bool ProtegerDeErrores(const std::function<bool()> &entrega);
