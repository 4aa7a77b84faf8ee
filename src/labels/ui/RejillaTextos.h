#pragma once
// The grid of the 40 fixed label texts that both text windows show: the
// number as two digits and the text. Texts 1 to 20 are built in and cannot
// be edited; a line typed into 21 to 40 is cut at 37 characters.

#include <QTableWidget>

class RejillaTextos : public QTableWidget
{
    Q_OBJECT
public:
    explicit RejillaTextos(QWidget *parent = nullptr);

    // Shows the 40 texts; the first row becomes current, on the text.
    void Cargar(const QStringList &textos);
    // The 40 texts, a cell being edited included.
    QStringList Textos();
    // Commits the cell being edited, if any, and ends the edit.
    void ConfirmarEdicion();
    // The current row as a text number, 1..40.
    int FilaActual() const;
    // Scrolls so that text numero is the first row shown and makes it
    // current.
    void MostrarDesde(int numero);
};
