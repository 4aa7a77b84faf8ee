#pragma once
// A grid whose cells are edited in place and whose edits are written a row
// at a time. The grid shows any table model and keeps the user's edits of
// the current row apart (the pending row) until the grid leaves the row, or
// until the owner asks (confirmarFila); then the owner's hooks decide:
//
//   AntesDeActualizar(fila, cambios)  checks and may correct the edits
//                                     (false: refused, the edits stay)
//   Actualizar(fila, cambios)         writes them (false: not written, the
//                                     edits stay; the hook tells the user)
//   DespuesDeActualizar(fila, cambios) marks, refreshes the source row
//
// A refused row keeps the grid on it. With confirmarPorCelda every cell is
// written as soon as its editor closes, and a refused cell goes back to its
// old value. Columns can be locked, and each column can filter the keys typed
// in its editor (a filter returns the character to insert, or a null QChar to
// drop the key; control keys always pass). Escape in an editor cancels that
// cell's edit; the window's own key handling sees editando() to tell it apart.
// The source model is never written by the grid: the hooks do it.

#include <QMap>
#include <QSet>
#include <QTableView>
#include <QVariant>

#include <functional>

class QAbstractItemModel;

namespace RejillaInterno {
class FilaPendiente;
class Delegado;
} // namespace RejillaInterno

class RejillaEditable : public QTableView
{
    Q_OBJECT
public:
    // Edited column -> the text the user left in it.
    using Cambios = QMap<int, QVariant>;
    using FiltroTecla = std::function<QChar(QChar)>;

    explicit RejillaEditable(QWidget *parent = nullptr);
    ~RejillaEditable() override;

    void setModelo(QAbstractItemModel *modelo);
    QAbstractItemModel *modelo() const;
    // The grid's row of the source row, and back (they are the same rows).
    int fila() const;

    void setColumnaBloqueada(int columna, bool bloqueada = true);
    bool columnaBloqueada(int columna) const { return m_bloqueadas.contains(columna); }
    void setFiltroTeclas(int columna, FiltroTecla filtro);
    // Digits and the characters of extra (Utiles::FiltraNumero).
    static FiltroTecla FiltroNumero(const QString &extra);
    void setConfirmarPorCelda(bool porCelda) { m_porCelda = porCelda; }

    std::function<bool(int fila, Cambios &cambios)> AntesDeActualizar;
    std::function<bool(int fila, const Cambios &cambios)> Actualizar;
    std::function<void(int fila, const Cambios &cambios)> DespuesDeActualizar;

    // A cell editor is open.
    bool editando() const { return state() == QAbstractItemView::EditingState; }
    // The row with edits not yet written, or -1.
    int filaPendiente() const;
    Cambios cambios() const;
    // Puts the open editor's text into the pending row and closes it.
    void terminarEdicion();
    // Writes the pending row through the hooks; true when nothing is left
    // pending (also when there was nothing to write).
    bool confirmarFila();
    // Drops the pending row's edits.
    void cancelarFila();
    // Moves to row fila (the same column), writing the pending row first;
    // false when the row was refused and the grid stays.
    bool irAFila(int fila);

signals:
    // The current row changed; -1 when there is none.
    void filaActual(int fila);

protected:
    void currentChanged(const QModelIndex &actual, const QModelIndex &anterior) override;
    // An editor the grid already closed is left alone.
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class RejillaInterno::FilaPendiente;
    friend class RejillaInterno::Delegado;
    void celdaEditada(int fila);
    bool escribirPendiente();

    RejillaInterno::FilaPendiente *m_pendiente;
    RejillaInterno::Delegado *m_delegado;
    QSet<int> m_bloqueadas;
    QMap<int, FiltroTecla> m_filtros;
    bool m_porCelda = false;
    bool m_volviendo = false;
    bool m_confirmando = false;
};
