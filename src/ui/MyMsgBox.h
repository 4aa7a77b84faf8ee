#pragma once
// The program's own message dialog: a message, OK or OK and Cancel, and an
// icon chosen by the style (the system message box's numbering). Every call
// goes through the dialog service, so a script can answer it in tests.

#include <QDialog>

class QLabel;
class QPushButton;

namespace Dialogos {
struct Peticion;
struct Contestacion;
} // namespace Dialogos

class MyMsgBox : public QDialog
{
    Q_OBJECT
public:
    // The kind of request under which the service knows this dialog.
    static const QString kDecide;

    // Shows Texto; Estilo And 15 chooses the buttons (0 OK, 1 OK and
    // Cancel), Estilo And 240 the icon (16 critical, 48 exclamation, other
    // the default). Returns 1 for OK, 2 for Cancel or any other way out.
    static int Decide(const QString &Texto, int Estilo);

    // Makes the service answer kDecide with this dialog (done on first use).
    static void registrar();

    explicit MyMsgBox(QWidget *parent = nullptr);

    // Fills the dialog for one message (steps 2 to 4 of Decide).
    void preparar(const QString &Texto, int Estilo);
    int resultado() const { return m_resultado; }

    QLabel *lbmsg;
    QPushButton *Acepto;
    QPushButton *cancelo;
    QLabel *Img;
    QLabel *imgCri;
    QLabel *imgExc;

private:
    static Dialogos::Contestacion mostrar(const Dialogos::Peticion &p);

    int m_resultado = 2;
};
