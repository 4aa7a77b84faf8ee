#pragma once
// The settings of fast PLU modification: for each of the ten columns its PLU
// grid can show, whether it is invisible, view only or modifiable, and what
// Enter does in its price grid. It edits what the caller passes and hands
// it back only when accepted.

#include <QDialog>
#include <QVariant>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TextoGirado;

class CfgFastPlu : public QDialog
{
    Q_OBJECT
public:
    static constexpr int NumFilas = 10;

    // Shows the dialog modally. True when accepted: modos becomes a list of
    // ten modes 0-2 and modoEnter the position chosen (-1 with none). False
    // on Cancel or the close box, and nothing changes. Modes that are no
    // list preselect nothing.
    static bool editar(QVariant &modos, qint16 &modoEnter);

    explicit CfgFastPlu(QWidget *parent = nullptr);

    // Row i: invisible, view only, modify.
    std::array<QRadioButton *, NumFilas> op0{};
    std::array<QRadioButton *, NumFilas> op1{};
    std::array<QRadioButton *, NumFilas> op2{};
    std::array<TextoGirado *, 3> lbTit{};
    std::array<QLabel *, NumFilas> lbCol{};
    QLabel *lbModoEnter;
    QComboBox *lstModo;
    QPushButton *Acepto;
    QPushButton *Cancel;

    bool Aceptado = false;

    void Acepto_Click();
    void Cancel_Click();
};
