#pragma once
// EdiCampo, "Propiedades de un campo": the properties of one field of a
// label format. The editor hands over the field's twelve values (DatosCampo),
// shows the dialog modally and takes them back (ResultCampo) only when the
// user left it with OK. The dialog shows the rows of the field's kind, keeps
// the hidden values as they came, moves y by the height when the field
// becomes or stops being a rectangle, and previews the fixed text and the
// thickness.

#include <QDialog>
#include <QVariantList>

#include <array>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class EdiCampo : public QDialog
{
    Q_OBJECT
public:
    explicit EdiCampo(QWidget *parent = nullptr);

    // Fills the dialog: Juego is the format's text set (its lines), none
    // when it has no set; Datos the twelve values, kind 1..18, font 0..4 and
    // rotation 0..3.
    void
    DatosCampo(bool Modificable, const std::optional<QString> &Juego, const QVariantList &Datos);
    // False, leaving Datos as it was, unless the user left with OK; then
    // Datos holds the kind, font and rotation as numbers and the other
    // values as the texts of their boxes.
    bool ResultCampo(QVariantList &Datos) const;

    QLabel *lbTpo;
    QComboBox *LsTpo;
    QLabel *lbpos1;
    QLineEdit *px1;
    QLineEdit *py1;
    QLineEdit *px2;
    QLineEdit *py2;
    QLabel *lbFnt;
    QComboBox *LsFnt;
    QLabel *lbRota;
    QWidget *Rotar;
    std::array<QRadioButton *, 4> OpRota{};
    QLabel *lbNtxt;
    QLineEdit *Ntxt;
    QLineEdit *lbTxt;
    QLabel *lbAltu;
    QLineEdit *Altu;
    QLabel *lbLon;
    QLineEdit *Lon;
    QLabel *lbEsp;
    QLineEdit *Esp;
    QWidget *LinEsp;
    QLabel *lbNmL;
    QLineEdit *txNmL;
    QPushButton *OkEdit;
    QPushButton *Cancel;

    bool Aceptado = false;
    int TipoAnterior = 0;

public slots:
    // Escape and the close box: as Cancel.
    void reject() override;

private:
    void LsTpo_Click();
    void Ntxt_Change();
    void Esp_Change();
    void OkEdit_Click();
    void Cancel_Click();
    bool ComprobarCampo();
    void ColocarFilas(int tipo);

    QButtonGroup *m_rotar;
    std::optional<QString> Juego;
};
