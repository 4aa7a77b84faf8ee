#pragma once
// The main window: the program's home screen. It covers the screen, shows the
// title and version, and offers a column of menu panels whose entries open
// the windows of the rest of the program. It owns the tray icon, and closing
// it is the normal way to end the program.

#include "EntradasMenu.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

#include <array>

class PanelMenu;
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

    // Registers the window an entry opens (see EntradasMenu); a loaded main
    // window enables the entry at once.
    static void RegistrarVentana(int Index, EntradasMenu::Abridor abrir);

    // "Ver. " + major + "." + minor in two digits + the revision letter
    // (revision 1 is "A").
    static QString TextoVersion(int Major, int Minor, int Revision);

    // Entry label colours, in the Windows encoding (blue * 65536 + green *
    // 256 + red).
    static constexpr int kBlanco = 16777215;
    static constexpr int kCian = 16776960;
    static constexpr int kAmarillo = 65535;
    static constexpr int kRojo = 255;
    static int ColorNormal(int Index);

    // Tests: how long closing waits for the captures to stop (ms).
    static void setEsperaCapturas(int ms);

    ~Main740() override;

    bool Cargado = false;
    QString TituloPersonal;
    bool BotonDerecho = false;
    int IndiceElegido = 0;
    bool SinCambioMenu = false;

    // Closes the communication manager and, when it has closed, every other
    // window but the scheduler, and then stops the captures. True when the
    // closing must be cancelled (the manager or another window refused);
    // the captures are then untouched.
    bool DescargaTodo();
    void syst_DblClick(int Button);

    void MostrarPanel(int n);
    void MostrarMenu();
    void OcultarMenu();
    void ColocarEntrada(bool Habilitada, int Index);
    void EjecutarMenu(int Index);
    void EjecutarPersonal(const QString &Titulo);
    void ConstruirMenuPersonal();
    void AbrirMenuPersonal(int Index);

    // The panel shown (1 to 4), 0 when the menu column is hidden.
    int PanelVisible() const;
    // The colour lbMnu(Index) shows now, in the Windows encoding.
    int ColorEntrada(int Index) const;

    QWidget *fondo;
    QLabel *Image1;
    std::array<QLabel *, 2> titulo;
    QFrame *Shape1;
    QFrame *frMenus;
    PanelMenu *FrmMnu;
    PanelMenu *FrmMnu2;
    PanelMenu *FrmMnu3;
    PanelMenu *FrmMnu4;
    QVector<QLabel *> lbMnu;
    QVector<QLabel *> imgMnu;
    QFrame *FrmSalir;
    QLabel *Label8;
    QLabel *Image11;
    QFrame *Line1;
    QFrame *frmini;
    QLabel *imfMini;
    QLabel *SSPanel1;
    QMenu *MnPersonal;
    QAction *MnAddPerso;
    QAction *MnModPerso;
    QAction *MnEliPerso;
    SysTray *syst = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit Main740(QWidget *parent = nullptr);

    void crearControles();
    void verTitulo(bool visible);
    void crearEntrada(int Index, PanelMenu *panel, const QPixmap &icono, const QString &tag);
    void habilitarEntradas();
    bool entradaHabilitada(int Index) const;
    void pintarEntrada(int Index, int color);
    void colorReposo();
    bool filtroEntrada(int Index, bool esTexto, QEvent *event);
    void clickEnTexto(int Index);
    void clickEnSalir();
    void clickEnOcultar();
    int numeroPersonales() const;
    void MnEliPerso_Click();
    bool cerrarVentanas();
    void SuspenderCapturas();

    QWidget *m_derecha = nullptr;
    QVector<int> m_color;
    bool m_cerrando = false;

    static QPointer<Main740> s_instancia;
};
