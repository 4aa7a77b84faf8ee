#pragma once
// Conversion of the older product QTM's PLU export file into the current
// database, one line per 50 ms tick, with a state panel. The configuration
// portal opens it, modeless and owned by the portal. Its texts are its own
// fixed Spanish texts.

#include "mantenimiento/ConversionQTM.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class Mainqtm : public QWidget
{
    Q_OBJECT
public:
    static Mainqtm *Existente();
    // Makes the portal's conversion button open the window.
    static void Registrar();

    explicit Mainqtm(QWidget *parent = nullptr);
    ~Mainqtm() override;

    QPushButton *ListArx; // the chooser of the file
    QLabel *Dirs;         // the chosen file's folder
    QLineEdit *NomArx;
    QRadioButton *SSOption1;
    QRadioButton *AUnaSecc;
    QLineEdit *Secc;
    QCheckBox *chksectfa;
    QGroupBox *frmsectfa;
    std::array<QLineEdit *, 8> sec{};
    std::array<QLabel *, 8> tfa{};
    QGroupBox *Frame1;
    std::array<QLineEdit *, 10> Pfjo{};
    QLabel *Panel;
    QPushButton *inicioproceso;
    QTimer *timer;

    int EstadoConversion = 0;
    void PonerEstado(int estado, const QString &nombre = {});
    // The timer's tick: converts the next line, or ends at the end of the file.
    void timer_Timer();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void ListArx_Click();
    void opciones_Click();
    void inicioproceso_Click();
    ConversionQTM::Opciones opciones() const;

    std::unique_ptr<ConversionQTM> m_conversion;
    static QPointer<Mainqtm> s_instancia;
};
