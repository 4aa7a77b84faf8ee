#pragma once
// Scripted answerer for the program's dialogs. While a Guion lives, every
// message box, question, input box and file chooser is answered from its
// queue instead of a window, and recorded. A plain OK-only message with no
// answer queued is answered OK; any other unanswered request fails the test
// and gets the cancelling answer.

#include "Dialogos.h"

#include <QList>

class Guion
{
public:
    Guion();
    ~Guion();
    Guion(const Guion &) = delete;
    Guion &operator=(const Guion &) = delete;

    // Queues the answer to the next request.
    Guion &responder(int boton, const QString &valor = {});

    const QList<Dialogos::Peticion> &preguntas() const { return m_preguntas; }
    // The texts of every request so far, in order.
    QStringList textos() const;
    int pendientes() const { return int(m_respuestas.size()); }

private:
    Dialogos::Contestacion contestar(const Dialogos::Peticion &p);

    QList<Dialogos::Contestacion> m_respuestas;
    QList<Dialogos::Peticion> m_preguntas;
};
