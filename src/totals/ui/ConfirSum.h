#pragma once
// The confirmation shown before the selected periods are summed into one:
// the kind and dates of the destination period and whether it exists; for
// a new one the user types its description, and the sum creates it (not
// marked for stock) in its own commit. The dates travel as values; the
// labels only show them.

#include <QDateTime>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class ConfirSum : public QDialog
{
    Q_OBJECT
public:
    explicit ConfirSum(QWidget *parent = nullptr);

    // Fills the window for destination Numero (below 1: not created yet).
    void setIntervalo(int Tipo,
                      const QDateTime &Desde,
                      const QDateTime &Hasta,
                      const QString &Descr,
                      qint32 Numero);
    // The kind, dates and description (as typed), and the destination's
    // number as it was given (below 1: to be created by the sum).
    qint32 Intervalo(int &Tipo, QDateTime &Desde, QDateTime &Hasta, QString &Descr) const;
    // Whether the user accepted.
    bool Hacerlo() const { return m_hacerlo; }

    QLabel *Titular;
    QLabel *tpo;
    QLabel *dd;
    QLabel *ht;
    QLineEdit *NwDescr;
    QPushButton *Acepto;
    QPushButton *Cancelo;

public slots:
    // Closing by the title bar or Escape is a cancel.
    void reject() override;

private:
    void Acepto_Click();

    int m_tipo = 5;
    qint32 m_numero = -1;
    QDateTime m_desde;
    QDateTime m_hasta;
    bool m_hacerlo = false;
};
