#pragma once
// What the two PLU task dialogs share: the destination group (or all listed
// groups), the interval of PLU codes in two seven-digit boxes, the accept and
// cancel buttons, and an ENTER that shows a fresh dialog modal and gives the
// answer back only when the user accepted.

#include <QDialog>
#include <QList>

class DBCombo;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class DialogoPLU : public QDialog
{
    Q_OBJECT
public:
    struct Respuesta
    {
        // The chosen group, or with Todas every listed group in code order
        // (none when nothing is listed).
        QList<int> Grupos;
        bool Todas = false;
        // Sending: all PLUs (false: only the modified ones). Receiving: the
        // complete reception (false: the optimised one).
        bool Todos = true;
        qint32 Desde = 0;
        qint32 Hasta = 9999999;
    };

    // True when accepted; Resultado is written only then.
    bool ENTER(Respuesta &Resultado);

    QGroupBox *frmGpo = nullptr;
    DBCombo *lstGpo = nullptr;
    QCheckBox *Todas = nullptr;
    QGroupBox *SSFrame1 = nullptr;
    QLabel *lbDesde = nullptr;
    QLineEdit *desde = nullptr;
    QLabel *lbHasta = nullptr;
    QLineEdit *hasta = nullptr;
    QPushButton *Acepto = nullptr;
    QPushButton *cancelo = nullptr;

    static constexpr qint32 DesdeDefecto = 0;
    static constexpr qint32 HastaDefecto = 9999999;

protected:
    explicit DialogoPLU(QWidget *parent = nullptr);

    // Loads the controls anew: the shared ones, then those of the dialog.
    void cargar();
    virtual int tarea() const = 0;
    // The captions of the shared controls.
    struct Rotulos
    {
        const char *grupo, *todas, *codigos, *primero, *ultimo;
    };
    virtual Rotulos rotulos() const = 0;
    // The dialog's own controls under the shared ones, and its last touches.
    virtual void cargarPropios(QVBoxLayout *todo) = 0;
    virtual void descargarPropios() = 0;
    virtual bool todos() const = 0;
    // The text a code box shows once the user leaves it.
    virtual QString normalizar(const QLineEdit *caja) const = 0;

    bool eventFilter(QObject *objeto, QEvent *evento) override;

    // The value of a code box for the answer: its number, or the default.
    static qint32 valor(const QLineEdit *caja, qint32 defecto);
    // The number of a text when the whole text is one.
    static bool numero(const QString &texto, qint32 &n);

private:
    void descargar();

    QWidget *m_cuerpo = nullptr;
    bool m_aceptado = false;
};
