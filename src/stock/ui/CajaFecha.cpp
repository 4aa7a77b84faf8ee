/*
 * A date entry that can also be empty: ticking the check box disables the date and makes valor
 * return a null QVariant.
 */
#include "CajaFecha.h"

#include "Nombrados.h"
#include "Reloj.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

CajaFecha::CajaFecha(QWidget *parent)
    : QWidget(parent)
{
    fecha = Nombrados::Control<QDateEdit>(this, u"fecha"_s);
    fecha->setCalendarPopup(true);
    fecha->setDisplayFormat(u"dd/MM/yyyy"_s);
    sinFecha = Nombrados::Control<QCheckBox>(this, u"sinFecha"_s, u"TXT6808"_s);
    // Its caption stays whole; the date takes what room is left.
    sinFecha->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(fecha, 1);
    l->addWidget(sinFecha);
    connect(sinFecha, &QCheckBox::toggled, this, &CajaFecha::actualizar);
    setValor(QVariant());
}

void CajaFecha::setValor(const QVariant &v)
{
    m_original = v.isNull() ? QDateTime() : v.toDateTime();
    // Without a date the box still shows today, ready for when the tick is removed.
    fecha->setDate(m_original.isValid() ? m_original.date() : Reloj::hoy());
    sinFecha->setChecked(!m_original.isValid());
    // Called directly because toggled is not emitted when the tick does not change.
    actualizar();
}

QVariant CajaFecha::valor() const
{
    if (sinFecha->isChecked())
        return QVariant();
    // An unchanged day returns the original value with its time, so 14:30 is not cut to midnight.
    if (m_original.isValid() && m_original.date() == fecha->date())
        return m_original;
    return QDateTime(fecha->date(), QTime(0, 0));
}

void CajaFecha::actualizar()
{
    fecha->setEnabled(!sinFecha->isChecked());
}
