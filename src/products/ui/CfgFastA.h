#pragma once
// The settings of fast PLU creation: for each of its six secondary fields
// whether it is cleared after each PLU, keeps its value or is fixed, the
// code prefix, and how many prices and tariffs its price grid shows. It
// edits what the caller passes and hands it back only when accepted.

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TextoGirado;

class CfgFastA : public QDialog
{
    Q_OBJECT
public:
    static constexpr int NumFilas = 6;

    // Shows the dialog modally. True when the user accepted valid values:
    // then modos holds six modes 0 to 2, prefijo the prefix as typed,
    // precios and tarifas the numbers typed. False on Cancel or the close
    // box, and nothing changes.
    static bool
    editar(std::array<int, NumFilas> &modos, QString &prefijo, qint16 &precios, qint16 &tarifas);

    explicit CfgFastA(QWidget *parent = nullptr);

    // Row i: clear, keep, fix.
    std::array<QRadioButton *, NumFilas> op0{};
    std::array<QRadioButton *, NumFilas> op1{};
    std::array<QRadioButton *, NumFilas> op2{};
    std::array<TextoGirado *, 3> lbModo{};
    std::array<QLabel *, NumFilas> lbCampo{};
    QLabel *lbPfx;
    QLineEdit *txPfx;
    QGroupBox *frPrecios;
    QLabel *lbNmPr;
    QLineEdit *txNmPr;
    QLabel *lbNmTa;
    QLineEdit *txNmTa;
    QPushButton *Hacer;
    QPushButton *Cancel;

    bool Aceptado = false;

    void Hacer_Click();
    void Cancel_Click();

private:
    // The first check that fails, as its message number; 0 when all pass.
    int comprobar() const;
};
