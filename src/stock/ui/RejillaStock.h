#pragma once
// The grid the stock windows share: a model of cells holding values, shown
// through a formatter per column (quantities through CantidadStock), a grid
// laid out from a column table (titles in bold, widths in pixels, 0 hides a
// column, no resizing, fixed row heights), and the in-place boxes that are
// laid over cells of one row and store what is typed at every keystroke.
//
// The grid is a RejillaEditable, so windows that write a row at a time use
// its pending row and hooks; windows that store live (the stock window, the
// delivery-note lines) lock its columns and open EditoresStock over them.

#include "RejillaEditable.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <functional>

class QKeyEvent;
class QLineEdit;

struct ColumnaStock
{
    QString titulo;
    int ancho = 0; // pixels; 0 hides the column
    Qt::Alignment alineacion = Qt::AlignLeft;
    // The text of a cell; empty: the value as text (Utiles::VarTexto).
    std::function<QString(const QVariant &valor, int fila)> formato;
    // The widest text of its cells ("00000000" for a number, "00/00/0000"
    // for a date); the column is at least as wide as it needs. Empty: none.
    QString muestra = {};
};

class ModeloStock : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setColumnas(QList<ColumnaStock> columnas);
    const QList<ColumnaStock> &columnas() const { return m_columnas; }
    ColumnaStock &columna(int c) { return m_columnas[c]; }

    // Every row at once (each holds one value per column); the view is reset.
    void setFilas(QList<QVariantList> filas);
    int filas() const { return int(m_filas.size()); }
    QVariant valor(int fila, int columna) const;
    void setValor(int fila, int columna, const QVariant &v);
    void setFila(int fila, const QVariantList &valores);
    void insertarFila(int fila, const QVariantList &valores);
    void quitarFila(int fila);
    // What a row carries besides its cells (a row id, a unit code...).
    QVariant dato(int fila) const;
    void setDato(int fila, const QVariant &v);

    // The back colour of a cell (Qt::BackgroundRole); empty: the grid's own.
    std::function<QVariant(int fila, int columna)> Fondo;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<ColumnaStock> m_columnas;
    QList<QVariantList> m_filas;
    QVariantList m_datos;
};

class RejillaStock : public RejillaEditable
{
public:
    explicit RejillaStock(QWidget *parent = nullptr);

    ModeloStock *modeloStock() const { return m_modelo; }
    // Lays the grid out from the model's column table.
    void aplicarColumnas();
    // A column's width (0 hides it).
    void setAncho(int columna, int ancho);
    // The columns' widths plus room for the vertical scroll bar (18 pixels).
    int anchoRejilla() const;
    // Every column locked and no editor of the grid's own: the cells are
    // edited through EditoresStock.
    void soloLectura();

    // A key filter for quantity boxes: digits and, when decimales, the
    // system's decimal separator once; control keys pass; a minus never.
    static bool TeclaCantidad(const QLineEdit *caja, QChar c, bool decimales);

private:
    ModeloStock *m_modelo;
};

// Boxes laid over cells of one row of a grid, one per column given. What is
// typed is handed to the owner at every change (Cambio); the owner fills the
// boxes by code while ocupado() is set, which silences Cambio. Keys: Enter
// goes to the next box (after the last, the first), Left and Right leave a
// box at the caret's ends, Up and Down ask the owner to move (Mover), Esc
// asks it to close (Escape). Closing events the owner decides: the boxes
// only report that the focus went elsewhere (FocoFuera).
class EditoresStock : public QObject
{
public:
    EditoresStock(RejillaStock *rejilla, QList<int> columnas);

    // The strip over the row (a child of the grid's viewport) and its boxes.
    QWidget *picEdi;
    QList<QLineEdit *> txEdi;

    bool abierto() const { return m_fila >= 0; }
    int fila() const { return m_fila; }
    // The box of a grid column, -1 when the column has none.
    int cajaDeColumna(int columna) const { return m_columnas.indexOf(columna); }
    int columna(int caja) const { return m_columnas.value(caja, -1); }

    // Lays the boxes over row fila (scrolling it into view) and focuses the
    // box of column foco (box 0 when the column has none).
    void abrir(int fila, int foco);
    // Places the boxes over their row again (after a scroll or a resize);
    // false when the row is no longer visible.
    bool situar();
    void cerrar();

    void setTexto(int caja, const QString &t);
    bool ocupado() const { return m_ocupado; }
    // Boxes whose keys let the decimal separator pass (all of them unless set).
    std::function<bool(int caja)> Decimales;
    // Boxes of free text: every character passes (none unless set).
    std::function<bool(int caja)> Libre;

    std::function<void(int caja, const QString &texto)> Cambio;
    std::function<void(int caja, int delta)> Mover;
    std::function<void()> Escape;
    std::function<void(QWidget *nuevo)> FocoFuera;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool tecla(int caja, QKeyEvent *k);
    void enfocar(int caja);
    void focoCambiado(QWidget *antes, QWidget *ahora);

    QPointer<RejillaStock> m_rejilla;
    QList<int> m_columnas;
    int m_fila = -1;
    bool m_ocupado = false;
};
