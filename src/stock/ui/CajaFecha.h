#pragma once
// The date box of the stock windows: a date picker with a "no date" check.
// Its value is a date (QDateTime at midnight, or the stored one when its day
// was not changed) or Null while the check is ticked, so a date that was
// never set stays unset unless the user sets it.

#include <QDateTime>
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QDateEdit;

class CajaFecha : public QWidget
{
public:
    explicit CajaFecha(QWidget *parent = nullptr);

    // A date, or Null: the picker then shows today and the check is ticked.
    void setValor(const QVariant &v);
    QVariant valor() const;

    QCheckBox *sinFecha;
    QDateEdit *fecha;

private:
    void actualizar();

    QDateTime m_original;
};
