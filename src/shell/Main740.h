#pragma once
// The main window: the program's home screen. It covers the screen it is on
// (and never grows past it), shows the title and version, and offers a
// column of menu panels whose entries open the windows of the rest of the
// program. It owns the tray icon, and closing it is the normal way to end
// the program.

#include "EntradasMenuTabla.h"

#include <QColor>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <array>

class OpcionMenu;
class PanelMenu;
class Pulsable;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class SysTray;

class Main740 : public QWidget
{
    Q_OBJECT
public:
    // The default instance, created and loaded on first use.
    static Main740 *Instancia();
    // The loaded instance, or nullptr; never loads the window.
    static Main740 *Existente();

    // Makes this window the main window the other windows reach through
    // VentanaPrincipal::Instancia.
    static void Registrar();

    // "Ver. " + major + "." + minor in two digits + the revision letter
    // (revision 1 is "A").
    static QString TextoVersion(int Major, int Minor, int Revision);

    // The resting colour of an entry's text: cyan for the personal entries
    // (17 and up), white for the others.
    static QColor ColorNormal(int Index);

    // Tests: how long closing waits for the captures to stop (ms).
    static void setEsperaCapturas(int ms);

    // Suspends every capture of CapturasActivas (not for ever) and waits,
    // events running, until all have left it; those still there when the
    // wait's bound (setEsperaCapturas) runs out are unloaded all the same.
    // Closing the program and a database restore use it.
    static void SuspenderCapturas();

    ~Main740() override;

    // True from the start of load to unload.
    bool Cargado() const { return m_cargado; }

    // Closes the communication manager and, when it has closed, every other
    // window but the scheduler, and then stops the captures. True when the
    // closing must be cancelled (the manager or another window refused);
    // the captures are then untouched.
    bool DescargaTodo();
    void syst_DblClick(int Button);

    // The panel shown (1 to 4), 0 when the menu column is hidden.
    int PanelVisible() const;
    // The colour of lbMnu(Index)'s text now (invalid for no such entry).
    QColor ColorEntrada(int Index) const;

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    explicit Main740(QWidget *parent = nullptr);

    void crearControles();
    void crearColumna();
    void crearTitulo();
    void crearEntrada(int Index, PanelMenu *panel, const QPixmap &icono, const QString &tag);
    void verTitulo(bool visible);
    void habilitarEntradas();
    bool entradaHabilitada(int Index) const;
    void colorReposo();
    void entradaApuntada(int Index);
    void entradaElegida(int Index, bool derecho);
    void clickEnSalir();
    void clickEnOcultar();
    void ajustarAPantalla();

    void MostrarPanel(int n);
    void MostrarMenu();
    void OcultarMenu();
    void ColocarEntrada(bool Habilitada, int Index);
    void EjecutarMenu(int Index);

    // The personal entries' area.
    int numeroPersonales() const;
    void EjecutarPersonal(const QString &Titulo);
    void ConstruirMenuPersonal();
    void AbrirMenuPersonal(int Index);
    void MnAddPerso_Click();
    void MnModPerso_Click();
    void MnEliPerso_Click();

    bool cerrarVentanas();

    bool m_cargado = false;
    bool m_cerrando = false;
    QString TituloPersonal;
    int IndiceElegido = 0;
    bool SinCambioMenu = false;

    QWidget *fondo;
    QWidget *derecha;
    QLabel *Image1;
    std::array<QLabel *, 2> titulo;
    QFrame *Shape1;
    QFrame *frMenus;
    PanelMenu *FrmMnu;
    PanelMenu *FrmMnu2;
    PanelMenu *FrmMnu3;
    PanelMenu *FrmMnu4;
    // Entry Index, its picture imgMnu(Index) and text lbMnu(Index).
    QVector<OpcionMenu *> m_entradas;
    Pulsable *FrmSalir;
    QLabel *Label8;
    QLabel *Image11;
    QFrame *Line1;
    Pulsable *frmini;
    QLabel *imfMini;
    QLabel *SSPanel1;
    QMenu *MnPersonal;
    QAction *MnAddPerso;
    QAction *MnModPerso;
    QAction *MnEliPerso;
    SysTray *syst = nullptr;

    static QPointer<Main740> s_instancia;
};
