#pragma once
// Copies the data of another database file of the program into the current
// one, by scope (everything, articles, articles and groups, articles with
// groups and invoicing, totals, labels). The configuration portal opens it,
// modeless and owned by the portal. The copy runs in one go; the window
// closes when it has finished.

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

class CopiaMDB : public QWidget
{
    Q_OBJECT
public:
    static CopiaMDB *Existente();
    // Makes the portal's copy button open the window.
    static void Registrar();

    explicit CopiaMDB(QWidget *parent = nullptr);

    QPushButton *arxs; // the chooser of the source file
    QLabel *lbpath;    // its full path, empty until one is chosen
    QRadioButton *Toda;
    QRadioButton *Articulos;
    QRadioButton *ArtiGpos;
    QRadioButton *ArtiFact;
    QRadioButton *Totales;
    QRadioButton *Etiquetas;
    QLabel *lbtabla;
    QProgressBar *termo;
    QPushButton *Aceptar;
    QPushButton *Cancelar;

    bool EnCurso = false;

    // The whole copy from the file at origen; true when it was made.
    bool CopiarBase(const QString &origen);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void arxs_Click();
    void Aceptar_Click();

    static QPointer<CopiaMDB> s_instancia;
};
