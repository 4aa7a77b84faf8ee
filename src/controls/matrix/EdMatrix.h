#pragma once
// EdMatrix, the matrix editor control: a grid of values with a title row
// for the columns and, when row titles are given, a title column, edited
// cell by cell in a text box laid over the current cell.
//
// The host describes the rows and columns (Setup), puts the values (Matriz),
// lets the control fit its widths (AutoWidth) and reads the values back as
// texts. Leaving an edited cell raises Validar, where the host may change the
// value or refuse it. Grid rows and columns are counted as the original grid
// counted them: row 0 is the title row and column 0 the title column when
// there is one; data cell (i, j) is grid cell (FixedRows + i, FixedCols + j).

#include "PixoralGlobal.h"

#include <QList>
#include <QVariant>
#include <QWidget>

class QKeyEvent;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

class PIXORAL_EXPORT EdMatrix : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *ProgId = "Pixoral.EdMatrix";

    explicit EdMatrix(QWidget *parent = nullptr);
    ~EdMatrix() override;

    // t: the row titles as a list, or anything else for no title column.
    // A: a list of column descriptions, each a list of title, width in twips,
    // value type (2 Integer, 4 Single, 5 Double, 7 Date, 8 String) and format
    // pattern; only the title is required. A not a list does nothing.
    void Setup(const QVariant &t, const QVariant &A);

    // Put: a list of rows (each a list of values) or a plain list (one value
    // per row); anything else does nothing. A missing value, or one the
    // column's pattern cannot show, leaves its cell as it was.
    // Get: always rows of texts, the accepted text of every data cell; empty
    // without data rows or columns.
    QVariant Matriz() const;
    void setMatriz(const QVariant &M);

    // Validates the cell being edited as leaving it would (Validar), for a
    // host that reads Matriz on a command that moves no focus (a mnemonic).
    // True when nothing was being edited or the value was accepted; false
    // when the host refused it: the user stays on the cell with its text.
    bool AceptarEdicion();

    // Fits every data column to its widest value and the control's width to
    // the grid; only after a Matriz put.
    void AutoWidth();

    // The grid as the host and the tests see it.
    QTableWidget *Grd() const { return m_grd; }
    QLineEdit *txEdGrd() const { return m_tx; }
    int Rows() const;
    int Cols() const;
    int FixedRows() const { return m_fixedRows; }
    int FixedCols() const { return m_fixedCols; }
    int Row() const;
    int Col() const;
    QString TextMatrix(int r, int c) const;
    int ColWidth(int c) const; // pixels

    // Screen twips per pixel, read at each conversion.
    static double twipsPixelX();
    static double twipsPixelY();

signals:
    // Leaving the edited cell (r, c) of the grid with value v. The host may
    // change v or set Cancel to refuse it. Connect directly: the arguments
    // are read back.
    void Validar(int r, int c, QVariant &v, bool &Cancel);

protected:
    void resizeEvent(QResizeEvent *ev) override;
    bool eventFilter(QObject *o, QEvent *ev) override;

private:
    struct Columna
    {
        int tipo = 8;
        QString formato;
        int masAncho = 0; // widest value text, pixels
        bool alineada = false;
        Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    };

    Columna columna(int c) const; // by grid column
    QTableWidgetItem *celda(int r, int c) const;
    QTableWidgetItem *celdaCreada(int r, int c);
    void ponerCelda(int r, int c, const QString &texto);
    QString aceptado(int r, int c) const;
    bool esDato(int r, int c) const;
    int altoFila0() const;

    void celdaCambiada();
    void colocarCaja();
    void textoCambiado();
    void focoCambiado(QWidget *antes, QWidget *ahora);
    // Raises Validar for the current cell as it stands; false when refused.
    bool validarActual();
    bool teclaEnCaja(QKeyEvent *ev);
    bool caracterEnCaja(QChar ch);
    void irA(int r, int c);

    QTableWidget *m_grd;
    QLineEdit *m_tx;
    QList<Columna> m_cols; // data columns
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    bool m_hayAnchos = false;

    int m_ultFila = -1, m_ultCol = -1;
    bool m_editado = false;
    int m_flecha = 0;
    bool m_guardaSetup = true;
    bool m_guardaTamano = false;
    bool m_colocando = false;
};
