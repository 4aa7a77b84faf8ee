#pragma once
// The window that closes the session of received totals ("Memorizar última
// sesión"): it shows whether the inbox holds received totals and the
// period they will be memorized as, and memorizes them, discards them or
// opens their details. One instance, shown modeless with Mostrar; the
// communication manager opens it through VentanaCerrSes, and the automatic
// processes set Descrip, TodoAUno and OverWr and call LaSesion.
//
// The window glides towards its place by a tenth of the way on every tick
// of one 10 ms timer, and after a memorizing or a discard closes itself on
// the hundredth tick.

#include "CierreSesion.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// A status line: a caption and a progress display that is shown only while
// a percentage is set.
class PanelEstado : public QFrame
{
public:
    explicit PanelEstado(QWidget *parent = nullptr);
    void setCaption(const QString &Texto);
    QString caption() const;
    // -1 hides the progress display.
    void setFlood(int Porcentaje);
    int flood() const;

private:
    QLabel *m_texto;
    QProgressBar *m_flood;
};

class CerrSes : public QWidget, private GESTTOT::VistaCierre
{
    Q_OBJECT
public:
    // The default instance, created on first use; the loaded one or nullptr.
    static CerrSes *Instancia();
    static CerrSes *Existente();
    // Makes the communication manager's commands open this window.
    static void Registrar();

    ~CerrSes() override;

    // Shows the window modeless, owned by Duenno.
    void Mostrar(QWidget *Duenno);

    // The session's transitions, as the automatic processes drive them
    // (CierreSesion::LaSesion), with the description typed in Descrip.
    void LaSesion(bool Memorizar, GESTTOT::ListaPeriodos &Periodos, int Estado);
    void setTodoAUno(bool v) { m_cierre.TodoAUno = v; }
    void setOverWr(bool v) { m_cierre.OverWr = v; }
    bool TodoAUno() const { return m_cierre.TodoAUno; }
    bool OverWr() const { return m_cierre.OverWr; }
    void AnalizarScratch();
    void CerrarLaSesionAUna(bool &Ok, qint32 &Link);
    void CerrarLaSesionSepara(GESTTOT::ListaPeriodos &Periodos);
    const GESTTOT::CierreSesion &Cierre() const { return m_cierre; }

    // One tick of the timer: a tenth of the way to the window's place, and
    // the countdown to its closing.
    void timer_Timer();

    double DestinoLeft = 0;
    double DestinoTop = 0;
    int CuentaAtras = 0;
    QPointer<QWidget> Propietario;

    QFrame *frLlena;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *lbPerio;
    QLabel *Label4;
    QLineEdit *Descrip;
    QLabel *Label1;
    QLabel *ImgLlena;
    QLabel *imgVacia;
    QPushButton *Guardar;
    QPushButton *Olvidar;
    QPushButton *detalles;
    QPushButton *Cancelar;
    PanelEstado *StusPan;
    QTimer *timer;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    explicit CerrSes(QWidget *parent = nullptr);
    void crearControles();
    void Centrar();

    void Guardar_Click();
    void Olvidar_Click();
    void detalles_Click();

    void Bandeja(bool Llena) override;
    void Periodo(const QString &Texto) override;
    void Estado(const QString &Texto) override;
    void Progreso(int Porcentaje) override;

    GESTTOT::CierreSesion m_cierre;
    // The position as it glides, finer than whole pixels.
    double m_left = 0;
    double m_top = 0;

    static QPointer<CerrSes> s_instancia;
};
