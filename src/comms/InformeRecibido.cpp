/*
 * Passes new records on and holds back those that may repeat a report, comparing each with the
 * record at the same position in the model chosen when the copy began.
 */
#include "InformeRecibido.h"

void InformeRecibido::Empezar(bool Anterior)
{
    // Must come before the clear below, which empties the list it copies.
    m_anterior = Anterior ? m_tomados : QList<QByteArray>();
    m_tomados.clear();
    m_retenidos.clear();
    m_descartada = false;
}

void InformeRecibido::Reiniciar()
{
    m_tomados.clear();
    m_retenidos.clear();
}

QList<QByteArray> InformeRecibido::Tomar(const QByteArray &registro)
{
    if (m_retenidos.isEmpty()) {
        if (!m_tomados.isEmpty() && registro == m_tomados.first()) {
            m_copiaAnterior = false;
        } else if (m_tomados.isEmpty() && !m_anterior.isEmpty() && registro == m_anterior.first()) {
            m_copiaAnterior = true;
        } else {
            // This report has begun: the one before is sent no more.
            m_anterior.clear();
            m_tomados.append(registro);
            return {registro};
        }
    }
    const QList<QByteArray> &modelo = m_copiaAnterior ? m_anterior : m_tomados;
    // The number held is also the position expected next. With A B C taken, a new A and B are
    // held; C then drops all three, while X returns A B X.
    if (modelo.value(m_retenidos.size()) == registro) {
        m_retenidos.append(registro);
        if (m_retenidos.size() == modelo.size()) {
            // A whole copy: dropped.
            m_retenidos.clear();
            m_descartada = true;
            if (m_copiaAnterior)
                m_anterior.clear();
        }
        return {};
    }
    QList<QByteArray> tomar;
    tomar.swap(m_retenidos);
    tomar.append(registro);
    m_anterior.clear();
    m_tomados += tomar;
    return tomar;
}
