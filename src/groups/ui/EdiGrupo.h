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
#include "VentanaEditorGrupo.h"
#include "VentanasDispositivo.h"

#include <array>
#include <functional>

class Linea;
class PiezaDibujo;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;

class EdiGrupo : public VentanaEditorGrupo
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

    // EditorGrupo
    void GrupoDefault() override;
    void CargarGrupo(qint16 Codigo) override;

    // The editor's state, flags and group.
    EdicionGrupo &Estado() { return m_e; }
    const EdicionGrupo &Estado() const { return m_e; }
    qint16 BzaSeleccionada() const { return m_bzaSeleccionada; }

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
    QLabel *ImgNul;
    QLabel *imgMdm;
    QLabel *imgOrd;
    QLabel *imgTCP;
    QLabel *imgACT;
    QLineEdit *txTelf;
    QLabel *lbTelf;
    QComboBox *lstCOM;
    QLineEdit *txAddr;
    Linea *rs485;
    QLabel *Label3;
    QComboBox *lstBaud;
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

protected:
    EdicionBase &Edicion() override { return m_e; }
    QString ValidarGrupo() override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void crearDibujo();
    void crearMenus();
    void conectar();
    void Form_Load();

    // Loads through leer and fills the window; nuevo: a new group.
    void cargar(const std::function<EdicionGrupo::Cabecera()> &leer, bool nuevo);
    void MostrarGrupo(qint16 Codigo, const QString &Nombre, Grupo &Gpo);
    void MostrarAcceso();
    void PonerModo(int modo);

    // The device menu's commands on the selected slot.
    void MnTec_Click();
    void MnTic_Click();
    void DialogoBalanza(VentanasDispositivo::Ventana v, EdicionGrupo::Dialogo d);
    // The group menu's commands.
    void AbrirOpciones(VentanasOpciones::Ventana v);
    void MnTotales_Click();

    // A modal dialog on the selected device (VentanaEditorGrupo::ConResalte).
    bool ConBalanzaResaltada(const std::function<bool()> &dialogo);
    // A device dropped or pasted into a slot: put, and shown when it went in.
    void PonerNueva(int Slot, std::unique_ptr<Balanza> Bza);

    void bza_MouseDown(int Index, Qt::MouseButton Button);
    // The slots as the shared drops and clipboard commands reach them.
    QString Casillas() const override;
    int CasillaActual() const override { return m_bzaSeleccionada; }
    bool HayEnCasilla(int Slot) const override;
    QString TextoDeCasilla(int Slot) const override;
    void SoltarEnCasilla(int Slot,
                         EdicionBase::Origen origen,
                         int Indice,
                         const QString &Texto) override;
    void VaciarCasilla(int Slot) override;

    EdicionGrupo m_e;
    qint16 m_bzaSeleccionada = 0;
    bool Cargando = false;
};
