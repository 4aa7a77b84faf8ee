#pragma once
// What the two group editor windows (scale groups and cash-register groups)
// have and do alike: the code and name boxes, the save and leave buttons,
// the section and warehouse frames, the send-changes menu, the glide timer
// and the highlight of the current slot; loading the lists, the answers to
// the group tree and the option windows, the save, the closing question
// and the drags that only the editor itself started. Each editor builds its
// own drawing and menus and hands its state over through Edicion().

#include "EdicionBase.h"
#include "EditorGrupo.h"
#include "Glob740VerFils.h"
#include "VentanasOpciones.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <utility>

class DBCombo;
class ErrorEjecucion;
class QAction;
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

class VentanaEditorGrupo : public QWidget, public EditorGrupo, public PadreOpciones
{
    Q_OBJECT
public:
    ~VentanaEditorGrupo() override;

    // What the editor's drags carry: the editor, the source and its index.
    QMimeData *DatosArrastre(const QString &origen, int indice) const;

    // EditorGrupo
    void ClearCambios() override;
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

    // Where the glide takes the window, in pixels on the screen.
    QPointF Destino() const { return {DestinoX, DestinoY}; }

    // Controls both editors have, under their names.
    QLineEdit *txCod;
    QLineEdit *campoNombre; // objectName "txNombre": the name box
    QToolButton *Guardar;
    QToolButton *Abandonar;
    QFrame *LasBzas;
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
    QMenuBar *barraMenus;
    QMenu *MnComEnvio;
    std::array<QAction *, 3> MnEnvio{};

protected:
    // formato: the MIME type of this editor's drags.
    VentanaEditorGrupo(const QString &nombre, const QString &formato, QWidget *parent);

    virtual EdicionBase &Edicion() = 0;
    const EdicionBase &Edicion() const;
    // The checks before a save; empty when the group may be stored.
    virtual QString ValidarGrupo() = 0;

    // The controls above and below the slot frame, the send menu and the
    // timers; then their connections (after the editor's own controls).
    void crearComunes();
    void conectarComunes();
    // The lists, the glide target and the send menu's mark.
    void cargarComunes();
    void CargarAlmacenes();
    // Loads through leer and shows the result (mostrar); a database error
    // closes the editor.
    void cargar(const std::function<void()> &leer);
    void fallo(const ErrorEjecucion &e);

    // A modal dialog on the slot at posicion: the slot blinks and the window
    // glides to the corner of the screen while it is open, and both come
    // back afterwards. A database error in it is shown and counts as
    // nothing stored.
    bool ConResalte(const QPoint &posicion, const std::function<bool()> &dialogo);

    QByteArray cargaArrastre(const QString &origen, int indice) const;
    // The source of a drag started in this editor; false for any other.
    bool leerOrigen(const QMimeData *datos, QString &origen, int &indice) const;

    // The devices in the slots, as the drops and the clipboard commands
    // below reach them: the slot kind a drag names ("bza", "cja"), the
    // selected slot, whether a slot holds a device and its clipboard text,
    // a device made from a drop (an icon, another slot or clipboard text)
    // put into a slot, and a slot emptied.
    virtual QString Casillas() const = 0;
    virtual int CasillaActual() const = 0;
    virtual bool HayEnCasilla(int Slot) const = 0;
    virtual QString TextoDeCasilla(int Slot) const = 0;
    virtual void
    SoltarEnCasilla(int Slot, EdicionBase::Origen origen, int Indice, const QString &Texto) = 0;
    virtual void VaciarCasilla(int Slot) = 0;

    void casilla_DragDrop(int Index, const QMimeData *Source);
    void basura_DragDrop(const QMimeData *Source);
    void clipbrd_DragDrop(const QMimeData *Source);
    // The device menu's clipboard commands on the selected slot.
    void MnCop_Click();
    void MnCor_Click();
    void MnBor_Click();
    void MnPeg_Click();

    void Guardar_Click();
    void NvoAlm_Click();
    void MnEnvio_Click(int Index);

    void closeEvent(QCloseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    // The code and tariff keys, the code's padding and the selection on
    // entering a box; true when the event is taken.
    bool filtroComun(QObject *obj, QEvent *ev);

    // The texts left and right of the selection (or the cursor) of a box:
    // what a key typed there would stand between.
    static std::pair<QString, QString> AlrededorDeLaSeleccion(const QLineEdit *t);

    GLOB740::ListaFilas ListaFilas;
    bool m_roto = false;
    bool m_cerrado = false; // closing: the option windows' late reports are ignored
    double DestinoX = 0;    // pixels on the screen
    double DestinoY = 0;
    QPointer<QWidget> MiPadre;
    QWidget *m_lienzo = nullptr;

private:
    QString m_formato;
};
