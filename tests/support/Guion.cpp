/*
 * Answers dialog requests from a queue: the constructor hands Dialogos a callback into
 * contestar(), and the destructor replaces it with an empty one. The callback holds this object's
 * address, so it must not outlive the object.
 */
#include "Guion.h"

#include <gtest/gtest.h>

Guion::Guion()
{
    Dialogos::instalarGuion([this](const Dialogos::Peticion &p) { return contestar(p); });
}

Guion::~Guion()
{
    Dialogos::instalarGuion({});
}

Guion &Guion::responder(int boton, const QString &valor)
{
    m_respuestas.append({boton, valor});
    return *this;
}

QStringList Guion::textos() const
{
    QStringList t;
    for (const auto &p : m_preguntas)
        t << p.texto;
    return t;
}

Dialogos::Contestacion Guion::contestar(const Dialogos::Peticion &p)
{
    // Recorded before an answer is sought, so an unscripted request also shows up in textos().
    m_preguntas.append(p);
    if (!m_respuestas.isEmpty())
        return m_respuestas.takeFirst();
    // Masking to the low four bits lets the box match whatever the higher bits of estilo hold.
    if (p.clase == Dialogos::kMsgBox && (p.estilo & 0x0F) == Dialogos::vbOKOnly)
        return {Dialogos::vbOK, {}};
    ADD_FAILURE() << "unscripted " << p.clase.toStdString() << ": " << p.texto.toStdString();
    return {Dialogos::vbCancel, {}};
}
