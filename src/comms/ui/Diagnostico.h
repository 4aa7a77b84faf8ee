#pragma once
// Explains the state of one task of the communication manager: whether it
// runs normally and, when it does not, the error it met with its title, text
// and probable cause. The caller writes the task state into s, then the
// error code into cod, which lays the window out for a good or a bad result,
// and shows it modal. Each diagnosis uses a new window.

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

class Diagnostico : public QDialog
{
    Q_OBJECT
public:
    explicit Diagnostico(QWidget *parent = nullptr);

    // The inputs, as decimal texts. Setting cod evaluates the diagnosis.
    void setS(const QString &texto);
    void setCod(const QString &texto);
    // Set before cod: the task waits for a channel no setting provides, so
    // it can never run; a waiting task is then a bad result that says so.
    void setSinCanal(bool sinCanal) { m_sinCanal = sinCanal; }

    // Lays the window out for the state and code held by s and cod.
    void Evaluar();

    QLabel *bien;
    QLabel *mal;
    QLabel *Label1;
    std::array<QLabel *, 6> Linea{};
    QFrame *Shape1;
    QPushButton *Cerrar;
    QLabel *s;
    QLabel *cod;

private:
    bool m_sinCanal = false;
};
