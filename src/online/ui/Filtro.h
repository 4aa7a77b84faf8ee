#pragma once
// The filter of the closed tickets viewer: processing state, group,
// operator of that group and a range of days, each switched off by its own
// box. The filter is a list of five elements (an invalid element: no
// restriction). It is handed in as state number, group code, operator
// number, first day, last day; it comes back with group and operator as
// (code, name) pairs. Modal, one instance: Cancel only hides it (the next
// call finds it loaded), OK and the close box unload it.

#include "db/BaseDatos.h"
#include "db/Recordset.h"

#include <QDialog>
#include <QPointer>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

class Filtro : public QDialog
{
    Q_OBJECT
public:
    explicit Filtro(QWidget *parent = nullptr);
    ~Filtro() override;

    // Shows the filter dat over f; true with dat replaced by the one chosen,
    // false with dat untouched (also for a dat that is no list).
    static bool Entrar(QWidget *f, QVariant &dat);
    static Filtro *Existente();

    QLabel *Label5;
    QComboBox *lstFase;
    QCheckBox *AllFase;
    QLabel *Label1;
    QComboBox *lstGpo;
    QCheckBox *AllGpo;
    QLabel *Label2;
    QComboBox *lstOpers;
    QCheckBox *AllOpe;
    QLabel *Label3;
    QDateEdit *pkFecha1;
    QCheckBox *AllFc1;
    QLabel *Label4;
    QDateEdit *pkFechaF;
    QCheckBox *AllFcF;
    QPushButton *Acepto;
    QPushButton *Cancelo;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    bool Mostrar(QWidget *f, QVariant &dat);
    void LlenarOperadores();
    void AllGpo_Click();

    static QPointer<Filtro> s_instancia;
    BaseDatos m_db;
    Recordset m_grupos;
    bool Aceptado = false;
    bool m_descargar = false; // closed by its frame or accepted: it goes
};
