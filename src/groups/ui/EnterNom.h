#pragma once
// Asks for the name of a new file: the caller sets the extension (QueTipo),
// shows the dialog modally and reads the path with Resulta. A name is
// accepted only when no file of that name exists yet; otherwise the error
// is shown until the name changes or the user presses accept or cancel.

#include <QColor>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class EnterNom : public QDialog
{
    Q_OBJECT
public:
    explicit EnterNom(QWidget *parent = nullptr);

    // The extension, with its leading ".", given to every typed name.
    void setQueTipo(const QString &Tipo) { Extension = Tipo; }
    // Nombre receives the path built; true when the dialog was accepted.
    bool Resulta(QString &Nombre) const;

    // Shows (true) or clears the error; no error shown is Correcto.
    void MarcarError(bool HayError);

    QLabel *Label1;
    QLineEdit *NvoNom;
    QLabel *etqErr;
    QPushButton *Aceptar;
    QPushButton *Cancelar;

public slots:
    // Closing the window or Escape is the cancel button.
    void reject() override;

private:
    void Aceptar_Click();

    bool Correcto = true;
    QString RutaNueva;
    QColor FondoEtiqueta;
    QString Extension;
};
