#pragma once
// EdOpsGpo: the operators of a group. Each operator slot of the group takes
// an operator of the shop's list (OPERS) and, except in Zu4RI groups, an
// apprentice mark. It edits the group object of the editor that opens it;
// the operator list itself can be opened from here to add, change or
// delete operators.

#include "OperadoresGrupo.h"
#include "VentanaOpcion.h"

#include <QPixmap>

class Grupo;
class QComboBox;
class QPushButton;
class QTableWidget;

class EdOpsGpo : public VentanaOpcion
{
    Q_OBJECT
public:
    explicit EdOpsGpo(QWidget *dueno = nullptr);

    // Shows the slots of gpo over the editor dad, modeless and owned by it;
    // gpo changes only when the user accepts.
    static EdOpsGpo *editar(Grupo &gpo, PadreOpciones &dad);

    // The number of slots of the group being edited.
    int MxOpers() const { return m_mx; }

    // The apprentice pictures, drawn in code.
    const QPixmap imgSI;
    const QPixmap imgNO;

    QTableWidget *GrdOps;
    QComboBox *LstOpe;
    QPushButton *Aceptar, *Cancelar, *CmdOpera;

    // The slot of the current row as shown: code, name and apprentice mark.
    OperadoresGrupo::Slot Fila(int slot) const;

    // Lays the operator list over the current row's code and name and
    // drops it open.
    void AbrirLista();
    // Takes the list's item into the current row and hides the list.
    void TomarEleccion();
    // Switches the apprentice mark of the current row, when it has an
    // operator.
    void CambiarAprendiz();

protected:
    bool eventFilter(QObject *o, QEvent *ev) override;
    void changeEvent(QEvent *ev) override;
    // Esc that no control took (an open operator list takes it) cancels.
    void keyPressEvent(QKeyEvent *ev) override;

private:
    void Preparar(const Grupo &gpo);
    void CargarOperadores();
    // The grid as tall as its slots, or as the screen allows (it scrolls).
    void AjustarAlto();
    void CargarLista();
    void VaciarFila(int fila);
    void PonerAprendiz(int fila, bool si);
    void CerrarLista();
    void GuardarOperadores();
    void AceptarClick();
    void CmdOperaClick();
    int ColAprendiz() const { return m_conAprendiz ? 2 : -1; }

    Grupo *m_gpo = nullptr;
    int m_mx = 0;
    int m_altoRejilla = 0; // the grid's height with every slot in sight
    bool m_conAprendiz = true;
};
