#pragma once
// The detail of one closed ticket received on line: the header (group,
// scale, ticket, date, operator) and one grid row per line, the closing
// line in yellow with its total in bold. It prints the ticket through the
// masks of TKONLINE.TXT and deletes it from the capture store. One window
// per ticket, opened by the closed tickets viewer, which it tells when it
// goes (QuitarDetalle) and when it has deleted its ticket (Refresco).

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

// What a detail window calls on the window that opened it.
class PadreDetalle
{
public:
    virtual ~PadreDetalle() = default;
    virtual void QuitarDetalle(qint32 doc) = 0;
    virtual void Refresco() = 0;
};

class unticket : public QWidget
{
    Q_OBJECT
public:
    explicit unticket(QWidget *parent = nullptr);
    ~unticket() override;

    // Shows ticket doc, owned by f (a PadreDetalle when it wants the calls).
    void Mostrar(qint32 doc, QWidget *f);

    void Imprimo_Click();
    void Borro_Click();

    qint32 NumDoc() const { return m_numDoc; }
    int Procesado() const { return m_procesado; }

    QLabel *Label5;
    QLabel *lbGrupo;
    QLabel *Label1;
    QLabel *lbBal;
    QLabel *Label2;
    QLabel *lbTicket;
    QLabel *Label3;
    QLabel *lbFecha;
    QLabel *Label4;
    QLabel *lbOpe;
    QTableWidget *grd;
    QFrame *SSPanel1;
    QPushButton *Imprimo;
    QPushButton *Borro;
    QPushButton *Salir;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void AjustarRejilla();
    void ponerCelda(int fila, int columna, const QString &texto);

    QPointer<QWidget> m_padre;
    qint32 m_numDoc = 0;
    int m_procesado = 0;
};
