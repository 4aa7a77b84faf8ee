#pragma once
// What the three export windows share (XporAlb, XporInv, XporPed): the
// destination with the home folder's files of the kind, the layout options,
// the delete check, the status panel, the two buttons and the 50 ms timer
// that writes one document per tick, through one ExportacionStock run.
//
// States 0 selecting, 1 ready, 2 exporting, 3 held, 4 writing, 5 done. From
// the start of an export to its end the selection fields, the layout options
// and the destination are disabled: a filter or a layout changed half-way
// would leave a file of mixed selections or layouts.

#include "ExportacionStock.h"
#include "Glob740Traducir.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QGridLayout;

class VentanaExportacion : public QDialog
{
public:
    using Estado = ExportacionStock::Estado;

    Estado estado() const { return m_estado; }

    QComboBox *destino;
    QLabel *lbFullPath;
    QRadioButton *fqt740;
    QRadioButton *fqtm;
    QCheckBox *Borrar;
    QLabel *Avisos;
    QPushButton *XporYA;
    QPushButton *Cancelar;
    QTimer *dispa;

protected:
    // textos: selecting, ready (with #N), writing one document; ancho: the
    // digits of the document number in the status text.
    VentanaExportacion(ExportacionStock::Clase clase,
                       int selecciona,
                       int exportara,
                       int exportando,
                       int ancho,
                       QWidget *parent);

    // Shows window V modally, localised.
    template<class V> static void mostrar(QWidget *padre)
    {
        V v(padre);
        GLOB740::TraducirForm(&v);
        v.exec();
    }

    // The kind's own fields go in this grid, above the destination.
    QGridLayout *campos;
    // Called once the fields are in place: the selection fields watched,
    // the destination filled, state 0.
    void iniciar(const QList<QWidget *> &seleccion);
    virtual ExportacionStock::Filtro filtro() const = 0;
    // A selection field got the focus.
    virtual void alEntrarEnSeleccion(QWidget *) {}
    // The focus left selection field w for ahora.
    virtual void alSalirDeSeleccion(QWidget *w, QWidget *ahora);

    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void setEstado(Estado e);
    void seleccionar();

private:
    void XporYA_Click();
    void Cancelar_Click();
    void dispa_Timer();
    void terminar();
    void bloquear(bool exportando);

    ExportacionStock::Exportacion m_run;
    QList<QWidget *> m_seleccion;
    Estado m_estado = Estado::Seleccionando;
    int m_txSelecciona, m_txExportara, m_txExportando, m_ancho;
};
