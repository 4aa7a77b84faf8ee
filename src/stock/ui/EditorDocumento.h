#pragma once
// What the inventory and order editors share: one window per document,
// modeless, owned by its opener and telling it when it closes; a header
// panel with the date, the group and its name; the lines on the stock grid
// read from the document's lines query (a row's data is its line's row id);
// Salida as the cancel button only while the grid lacks the focus.

#include "CerrarHijoIf.h"
#include "Informe.h"
#include "RejillaStock.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

class EditorDocumento : public QWidget
{
public:
    RejillaStock *Grid;
    QToolButton *Imprimir;
    QToolButton *Salida;

    qint32 numero() const { return m_numero; }

    // The report control; its formulas are those of the last printout.
    Informe rep;

protected:
    explicit EditorDocumento(QWidget *opener);

    // The header: date "dd-mmm-yyyy" into fecha, group "0000" and its name.
    void Cabecera(const CabeceraDocumento &cab, QLabel *fecha, QLabel *grupo, QLabel *nombre);
    // Shows the window modeless over its opener, moved to (left, top) when
    // their sum is above 0.
    void Mostrar(float &left, float &top, QWidget *opener, CerrarHijoIf *padre);
    // Reads the lines from sql (the lines query with its values); every row
    // a list of the query's columns, its row id kept as the row's data.
    bool LeerLineas(const QString &sql, const QVariantList &param);
    // One line read again from the lines query (by its row id), into row r.
    void RefrescarLinea(int r, const QString &consulta);
    // The currency factor as text for the queries ("factor" in the sql).
    static QString TextoFactor();
    QToolButton *Boton(QWidget *padre, const QString &nombre, int tip, int figura);
    // The header panel's row: the labels on the left, the controls on the
    // right.
    static void FilaCabecera(QWidget *panel,
                             std::initializer_list<QWidget *> izquierda,
                             std::initializer_list<QWidget *> derecha);
    // The text of a cost column: the stored amount in currency units.
    static QString TextoCoste(const QVariant &v, int);

    // Prints the document through template plantilla (formula 0 "NmP=" and
    // the number, 1 the decimals, the texts of block bloque from 2) in the
    // order of the sort fields given.
    void Imprimir_Click(const QString &plantilla, const QString &bloque, const QStringList &orden);

    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    // Esc with the grid not focused: the window closes (or what the editor says).
    virtual bool Escape();

    qint32 m_numero = 0;
    int m_ancho = 0;
    CerrarHijoIf *m_padre = nullptr;
    QPointer<QWidget> m_opener;
    QString m_columnas; // the select list of the lines query
};
