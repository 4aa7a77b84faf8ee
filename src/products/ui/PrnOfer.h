#pragma once
// The offers listing: the offers of one group of a section, or of every
// group, in a range of validity dates, through the report layer (template
// LISTOFR.RPT, preview window). Opened without being modal by the offers
// browser's print button (through BrowOferIf::AbrirListado), which it tells
// through PrnCarga while it is loaded; unloaded with the browser. Reads only
// the groups.

#include "Informe.h"
#include "db/BaseDatos.h"

#include <QPointer>
#include <QWidget>

class NavegadorRegistros;
class QLabel;
class QLineEdit;
class QPushButton;

class PrnOfer : public QWidget
{
    Q_OBJECT
public:
    // Registers the opener the offers browser calls, and the closing of the
    // listings when the browser unloads.
    static void Registrar();
    // What the browser does: load the window (telling browser PrnCarga), put
    // its dates in the date boxes, list the groups of seccion, show it.
    static PrnOfer *
    Abrir(QWidget *browser, const QString &desde, const QString &hasta, int seccion);

    explicit PrnOfer(QWidget *browser = nullptr);
    ~PrnOfer() override;

    // Lists the groups of section seccion in DbGrp.
    void GruposDeSeccion(int seccion);
    void CmdTodos_Click();
    void Imprimir_Click();
    void Salir_Click();
    bool Todos() const { return m_todos; }

    // The report control; its formulas are those of the last run.
    Informe rep;

    QLabel *Label1;
    NavegadorRegistros *DbGrp;
    QLabel *LblTodos;
    QPushButton *CmdTodos;
    QLabel *Label2;
    QLineEdit *FchDes;
    QLabel *Label3;
    QLineEdit *FchHas;
    QPushButton *Imprimir;
    QPushButton *Salir;

private:
    void DbGrp_Reposition();
    void avisarBrowser(bool cargado);

    QPointer<QWidget> m_browser;
    BaseDatos m_db;
    bool m_todos = false;
    bool m_cargado = false;
};
