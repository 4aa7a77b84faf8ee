#pragma once
// The cash-register group editor: one window per group opened (type 3).
// The communication panel (none, modem, direct line) above a bus of ten
// register slots, each with its station address under it; beside them the
// palette icon of a new register, the clipboard icon and the trash.
// Registers are put, copied, removed and pasted by dragging or from the
// slot's menu; an address is edited in place. The section, tariff and
// warehouse sit in the two frames below.
//
// The state and the rules live in EdicionCajas; this window shows them and
// turns the user's actions into calls on it. Saving, closing and the grand
// totals go through the steps both group editors share (ComunEditores).

#include "EdicionCajas.h"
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

class EdiCajas : public VentanaEditorGrupo
{
    Q_OBJECT
public:
    explicit EdiCajas(QWidget *parent = nullptr);
    ~EdiCajas() override;

    // Makes EdiCajas the group tree's editor of cash-register groups.
    static void Registrar();

    // What the editor's drags carry: the editor, the source ("ico", "cja"
    // or "clipbrd") and its index. Drops of anything else are ignored.
    static inline const QString kFormatoArrastre = QStringLiteral("application/x-qt740-edicajas");

    // EditorGrupo
    void GrupoDefault() override;
    void CargarGrupo(qint16 Codigo) override;

    EdicionCajas &Estado() { return m_e; }
    const EdicionCajas &Estado() const { return m_e; }
    int CajaActual() const { return m_cajaActual; }
    bool EditandoDireccion() const { return m_editando; }

    bool PuedeVerTotales() const;
    // Shows a slot holding a register of that type; 0 shows it empty.
    void PintarCaja(int Slot, qint32 Tipo);
    // Puts a register into a slot; Hecho tells whether it went in (a
    // register other than type 1 into a group holding registers is refused
    // with a message).
    void PonerCaja(int Slot, std::unique_ptr<Registradora> Caja, bool &Hecho);
    void QuitarCaja(int Slot);
    // Makes the slot current and fits the register menu to it.
    void ElegirCaja(int Slot);
    // Starts (on a slot holding a register) or ends the in-place address
    // editing; while it lasts nothing drags and trash and clipboard are off.
    void EditarDireccion(bool Activar, int Slot = -1);
    void ActivarOpciones();

    // Controls, under their names.
    QLabel *ImgNul;
    QLabel *imgMdm;
    QLabel *imgOrd;
    QLineEdit *txTelf;
    QComboBox *lstCOM;
    std::array<PiezaDibujo *, 10> cja{};
    std::array<QLabel *, 10> lbAddr{};
    std::array<Linea *, 10> palito{};
    QLineEdit *txAddr;
    std::array<PiezaDibujo *, 2> ico{};
    PiezaDibujo *basura;
    PiezaDibujo *clipbrd;
    Linea *Line1;
    Linea *cable1;
    Linea *cable2;
    QFrame *Shape1;
    QFrame *Shape2;

    QMenu *MnAcceso;
    QAction *MnNoCom;
    QAction *MnMdm;
    QAction *MnCom;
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
    QAction *MnSepa;
    QAction *MnEntraDireccion;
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

    void MostrarGrupo(qint16 Codigo, const QString &Nombre, Grupo &Gpo);
    void MostrarAcceso();
    void PonerModo(int modo);

    void DialogoCaja(VentanasDispositivo::Ventana v, EdicionBase::Dialogo d);
    // A register dropped or pasted into a slot: put, and shown when it went in.
    void PonerNueva(int Slot, std::unique_ptr<Registradora> Caja);

    void cja_MouseDown(int Index, Qt::MouseButton Button);
    // The slots as the shared drops and clipboard commands reach them.
    QString Casillas() const override;
    int CasillaActual() const override { return m_cajaActual; }
    bool HayEnCasilla(int Slot) const override;
    QString TextoDeCasilla(int Slot) const override;
    void SoltarEnCasilla(int Slot,
                         EdicionBase::Origen origen,
                         int Indice,
                         const QString &Texto) override;
    void VaciarCasilla(int Slot) override;
    void txAddr_Change(const QString &texto);

    EdicionCajas m_e;
    int m_cajaActual = 0;
    bool Rellenando = false;
    bool m_editando = false;
};
