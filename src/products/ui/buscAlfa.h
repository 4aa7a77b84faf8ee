#pragma once
// The alphabetic PLU search: a borderless drop-down, a text box over a list,
// placed by its caller over the cell being typed in. Every change of the
// text lists the PLUs of the section whose names begin with it (the list
// no taller than the screen); the user picks one with the keys or the mouse
// and its code is the answer, 0 when the search ends without a choice. The
// window stays loaded, with its connection, between calls.

#include "db/BaseDatos.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QListWidget;

class buscAlfa : public QDialog
{
    Q_OBJECT
public:
    // Shows the search modally on the PLUs of seccion, starting from texto;
    // left edge, top edge and width in twips, screen coordinates, when given.
    static qint32 Seleccion(int seccion,
                            const QString &texto,
                            std::optional<int> izquierda = {},
                            std::optional<int> arriba = {},
                            std::optional<int> ancho = {});
    // The loaded window, or nullptr.
    static buscAlfa *Existente();

    ~buscAlfa() override;

    QLineEdit *txEn;
    QListWidget *Lst;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    buscAlfa();
    void txEn_Change(const QString &texto);
    bool txEn_KeyDown(int tecla);
    bool Lst_KeyDown(int tecla);
    void terminar(qint32 resultado);
    void elegirSeleccionada();
    void ajustarAltura();

    BaseDatos m_db;
    int m_seccion = 0;
    qint32 m_resultado = 0;
};
