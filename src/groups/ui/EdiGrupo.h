#pragma once
// The scale-group editor: one window per group opened (types 1, 2 and 4),
// showing the group as a small network drawing. The communication panel
// (mode picture, number or channel, RS-485 number, preferred baud rate) is
// wired by a cable to a bus with ten device slots; below it the palette of
// the eight models, the clipboard icon and the trash. Devices are put,
// copied, removed and pasted by dragging; the section, tariff and warehouse
// sit in the two frames below the drawing.
//
// The state, the loading and the rules live in EdicionGrupo; this window
// shows them and turns the user's actions into calls on it. The group
// option windows call it back through PadreOpciones; the device dialogs and
// the keyboard editors are reached through the openers their libraries
// register. Saving stores the group and queues its changes for sending.

#include "EdicionGrupo.h"
#include "EditorGrupo.h"
#include "Glob740VerFils.h"
#include "VentanasDispositivo.h"
#include "VentanasOpciones.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class DBCombo;
class ErrorEjecucion;
class Linea;
class PiezaDibujo;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QMimeData;
class QPushButton;
class QTimer;
class QToolButton;

class EdiGrupo : public QWidget, public EditorGrupo, public PadreOpciones
{
    Q_OBJECT
public:
    explicit EdiGrupo(QWidget *parent = nullptr);
    ~EdiGrupo() override;

    // Makes EdiGrupo the group tree's editor of scale groups.
    static void Registrar();

    // What the editor's drags carry: the editor, the source ("ico", "bza"
    // or "clipbrd") and its index. Drops of anything else are ignored.
    static inline const QString kFormatoArrastre = QStringLiteral("application/x-qt740-edigrupo");
    QMimeData *DatosArrastre(const QString &origen, int indice) const;

    // EditorGrupo
    void GrupoDefault() override;
    void CargarGrupo(qint16 Codigo) override;
    void ClearCambios() override { m_e.ClearCambios(); }
    void setPadre(QWidget *Padre) override { MiPadre = Padre; }
    void setLstSecBoundText(const QString &Seccion) override;
    void Mostrar(QWidget *Duenno) override;

    // PadreOpciones
    QString txNombre() const override;
    int Top() const override;
    int Left() const override;
    int Width() const override;
    int LasBzasTop() const override;
    void QuitarHijo(QObject *ob, bool cambio) override;
    void SetFocus() override;

    // The editor's state, flags and group.
    EdicionGrupo &Estado() { return m_e; }
    const EdicionGrupo &Estado() const { return m_e; }
    qint16 BzaSeleccionada() const { return m_bzaSeleccionada; }
    // Where the glide takes the window, in pixels on the screen.
    QPointF Destino() const { return {DestinoX, DestinoY}; }

    // False for a group never stored, or when a grand-totals window of it
    // is open from this editor.
    bool TotalesSinAbrir() const;
    // Removes a slot's device (none: nothing).
    void QuitarBalanza(int Slot);
    // Puts a device into a slot; Hecho tells whether it went in (a device
    // of another group type is refused with a message).
    void PonerBalanza(int Slot, std::unique_ptr<Balanza> Bza, bool &Hecho);
    // Shows a slot holding a device of that model; 0 shows it empty.
    void PintarBalanza(int Slot, qint32 Modelo);
    // Records the slot the device menu acts on and fits the menu to it.
    void SeleccionarBalanza(int Slot);
    // The menu entries the group type allows.
    void MenusSegunTipo();
    // RS-485 addressing on or off.
    void PonerRS485(bool Activo);

    // Controls, under their names.
    QLineEdit *txCod;
    QLineEdit *campoNombre; // objectName "txNombre": the name box
    QToolButton *Guardar;
    QToolButton *Abandonar;
    QFrame *LasBzas;
    QLabel *ImgNul;
    QLabel *imgMdm;
    QLabel *imgOrd;
    QLabel *imgTCP;
    QLabel *imgACT;
    QLineEdit *txTelf;
    QComboBox *lstCOM;
    QLineEdit *txAddr;
    Linea *rs485;
    QLabel *Label3;
    QComboBox *lstBaud;
    QFrame *Resalte;
    QTimer *tim;
    QTimer *mov;
    QGroupBox *frmPLUs;
    QLabel *Label1;
    DBCombo *LstSec;
    QLabel *Label2;
    QLineEdit *txTfa;
    QGroupBox *frmAlm;
    DBCombo *LstAlm;
    QPushButton *NvoAlm;
    std::array<PiezaDibujo *, 10> bza{};
    std::array<Linea *, 10> palito{};
    Linea *Line1;
    Linea *cable232;
    Linea *cable2;
    Linea *cable1;
    std::array<PiezaDibujo *, 9> ico{};
    PiezaDibujo *clipbrd;
    PiezaDibujo *basura;
    QFrame *Shape1;
    QFrame *Shape2;

    QMenuBar *barraMenus;
    QMenu *MnAcceso;
    QAction *MnNoCom;
    QAction *MnMdm;
    QAction *MnCom;
    QAction *MnTCPIP;
    QAction *MnACTVX;
    QAction *MnSepa1;
    QAction *MnRs485;
    QMenu *MnGrupo;
    QAction *MnOper;
    QAction *MnIVAs;
    QAction *MnAvan;
    QAction *MnTotales;
    QMenu *MnBalanza;
    QAction *MnCop;
    QAction *MnPeg;
    QAction *MnCor;
    QAction *MnBor;
    QAction *MnSepa2;
    QAction *MnTec;
    QAction *MnPub;
    QAction *MnTic;
    QAction *MnCas;
    QAction *MnOpc;
    QMenu *MnComEnvio;
    std::array<QAction *, 3> MnEnvio{};

protected:
    void closeEvent(QCloseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void crearControles();
    void crearDibujo();
    void crearMenus();
    void conectar();
    void Form_Load();

    // Loads through leer and fills the window; nuevo: a new group.
    void cargar(const std::function<EdicionGrupo::Cabecera()> &leer, bool nuevo);
    void MostrarGrupo(qint16 Codigo, const QString &Nombre, Grupo &Gpo);
    void MostrarAcceso();
    void CargarAlmacenes();
    void PonerModo(int modo);

    // The device menu's commands on the selected slot.
    void MnTec_Click();
    void MnTic_Click();
    void DialogoBalanza(VentanasDispositivo::Ventana v, EdicionGrupo::Dialogo d);
    void MnCop_Click();
    void MnCor_Click();
    void MnBor_Click();
    void MnPeg_Click();
    // The group menu's commands.
    void AbrirOpciones(VentanasOpciones::Ventana v);
    void MnTotales_Click();
    void MnEnvio_Click(int Index);
    void Guardar_Click();

    // A modal dialog on the selected device: the device blinks and the
    // window glides to the corner of the screen while it is open, and both
    // come back afterwards. A database error in the dialog is shown and
    // counts as nothing stored.
    bool ConBalanzaResaltada(const std::function<bool()> &dialogo);
    void ResaltarBalanza();
    void QuitarResalte();
    // A device dropped or pasted into a slot: put, and shown when it went in.
    void PonerNueva(int Slot, std::unique_ptr<Balanza> Bza);

    void bza_MouseDown(int Index, Qt::MouseButton Button);
    void bza_DragDrop(int Index, const QMimeData *Source);
    void basura_DragDrop(const QMimeData *Source);
    void clipbrd_DragDrop(const QMimeData *Source);
    void NvoAlm_Click();
    void mov_Timer();

    QByteArray cargaArrastre(const QString &origen, int indice) const;
    // The source of a drag started in this editor; false for any other.
    bool leerOrigen(const QMimeData *datos, QString &origen, int &indice) const;
    // A database error while loading: reported, and the editor closes.
    void fallo(const ErrorEjecucion &e);

    EdicionGrupo m_e;
    GLOB740::ListaFilas ListaFilas;
    qint16 m_bzaSeleccionada = 0;
    bool Cargando = false;
    bool m_roto = false;
    bool m_cerrado = false; // closing: the option windows' late reports are ignored
    double DestinoX = 0;    // pixels on the screen
    double DestinoY = 0;
    QPointer<QWidget> MiPadre;
    QWidget *m_lienzo = nullptr;
};
