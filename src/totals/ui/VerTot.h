#pragma once
// The period browser: the totalization periods (COLUMNA) of one kind or of
// all kinds in a list, with the commands that open a period's totals
// viewer, create, change and delete periods, accumulate the selected
// periods into their week, month or year and undo it, sum them into one,
// apply their sales to stock and take them back, and export and import
// totals. One instance, shown modeless with Mostrar.
//
// The viewers, the period editor and the export and import windows belong
// to other parts of the program, which register them here when they join
// it; until then their commands do nothing.

#include "ModeloPeriodos.h"
#include "OperacionesPeriodos.h"
#include "VisorPeriodo.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QTableView;
class QToolButton;
class EditorDescripcion;

class VerTot : public QWidget, public PadreVisores
{
    Q_OBJECT
public:
    // The default instance, created on first use; the loaded one or
    // nullptr.
    static VerTot *Instancia();
    static VerTot *Existente();
    // Makes the main window's totals entry open this window.
    static void Registrar();

    // A new viewer of total kind TipoTotal (16 to 21), a window owned by
    // Duenno; nullptr when there is none for that kind.
    using FabricaVisor = std::function<VisorPeriodo *(int TipoTotal, QWidget *Duenno)>;
    static void RegistrarVisores(FabricaVisor fabrica);
    // The period editor, shown modally: a new period, or the current row's
    // (LinkActual).
    using AbridorEditor = std::function<void(VerTot *Duenno, bool EsNuevo)>;
    static void RegistrarEditor(AbridorEditor abrir);
    // The export of these periods, and the import, shown modally.
    using AbridorExportacion = std::function<void(VerTot *Duenno, const QList<qint32> &Links)>;
    static void RegistrarExportacion(AbridorExportacion abrir);
    using AbridorImportacion = std::function<void(VerTot *Duenno)>;
    static void RegistrarImportacion(AbridorImportacion abrir);

    ~VerTot() override;

    // Shows the window modeless, owned by Opener, which gets the focus back
    // when the window closes.
    void Mostrar(QWidget *Opener);
    // The viewer of period Link has unloaded.
    void Descargo(qint32 &Link) override;
    // Opens the viewer of total kind TipoTotal for the current row's
    // period; nothing when there is no current row or its viewer is open.
    void VerIntervalo(int TipoTotal);
    // Accumulates the selected periods (the current one when none is
    // selected) into kind Tipo (2 to 4), or takes them back out of it.
    void AcumularEn(bool Silencio, int Tipo, bool &Result);
    void DesacumularDe(int Tipo, bool &Result);

    // The members the automatic processes call. They ask and show nothing
    // and act on the list as it stands: only periods listed under the
    // chosen kind are found.
    //
    // A new period from a step's kind, start and end (widened to the whole
    // period), marked for stock; the list is rebuilt. Its number, or -1.
    qint32 CrearIntvalo(const QVariantList &Parametros, const QString &Descripcion);
    // Deletes each listed period of that kind within the dates (the end
    // taken to the last second of its day unless Tipo is 5) by its number,
    // closing its viewer; the list is rebuilt when one was deleted. False
    // when none was.
    bool BorrarIntvalo(int Tipo, const QDateTime &Desde, const QDateTime &Hasta);
    bool ClrSelec();
    // Adds the listed periods of that kind within the dates (as
    // BorrarIntvalo) to the selection; the first becomes the current row.
    // False when none is listed.
    bool Seleccionar(int Tipo, const QDateTime &Desde, const QDateTime &Hasta);
    // Adds period Link to the selection and makes it the current row; false
    // when it is not listed.
    bool SelecHnd(qint32 &Link);
    // Accumulates the selection into kind Tipo (Direccion 1 or more) or
    // takes it back out (below 0), silent; Direccion 0 does nothing. False
    // with nothing selected.
    bool AcumularIntv(int &Tipo, int &Direccion);
    // Applies the selected periods' sales to stock, silent.
    bool StockIntv();
    // Sums the selected periods into the one their span forms, silent.
    bool SumarIntv();
    // The selected periods' numbers in the order of selection; none (not
    // an empty list) when nothing is selected.
    std::optional<QList<qint32>> LosSelec() const;

    // Lists period kind Tipo (0 all kinds), rebuilding the list also when
    // that kind is listed already.
    void MostrarTipo(int Tipo);

    // The current row's period number, -1 when there is no current row.
    qint32 LinkActual() const;
    // The open viewer of period Link, nullptr when none is open.
    QWidget *Visor(qint32 Link) const;

    GESTTOT::ModeloPeriodos *Data;
    QTableView *Grid;
    QComboBox *ListaTpos;
    QLabel *Label1;
    QLabel *lbAcums;
    QFrame *Panel3D5;
    QToolButton *NuevoIV;
    QToolButton *Modifo;
    QToolButton *Borro;
    QToolButton *acumule;
    QToolButton *DesAcum;
    QToolButton *SumaCol;
    QToolButton *StockAR;
    QToolButton *DesStock;
    QToolButton *VerCosa;
    QToolButton *Import;
    QToolButton *Exportar;
    QToolButton *Salir;
    QMenu *MnuVer;
    QAction *MnGrTot;
    QAction *MnPlus;
    QAction *MnOpera;
    QAction *MnDepar;
    QAction *MnHorar;
    QAction *MnOpHor;
    QMenu *MnuAcu;
    QAction *MnAcSem;
    QAction *MnAcMen;
    QAction *MnAcAnu;
    QMenu *MnDesAcu;
    QAction *mnDesSem;
    QAction *MnDesMen;
    QAction *MnDesAnu;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit VerTot(QWidget *parent = nullptr);

    void crearControles();
    void RellenarLista();
    bool FilaLibre() const;
    // Makes period Link's row current without touching the selection.
    void hacerActual(qint32 Link);
    // Accumulation and its undo on the selected periods (the current one
    // when none is): the selection is cleared and their rows read again.
    void acumulacion(bool &Result,
                     const std::function<void(const QList<qint32> &, bool &)> &operacion);
    void SumarSelec(bool Silencio, bool &Result);
    void StockSelec(bool Silencio, bool Deshacer, bool &Result);

    void ListaTpos_Click();
    void Borro_Click();
    // Deletes the periods by number with their totals, closing their
    // viewers first; how many were deleted.
    int borrarPeriodos(const QList<qint32> &Links);
    void NuevoIV_Click();
    void Modifo_Click();
    void Exportar_Click();
    void Import_Click();
    void Grid_DblClick();

    // Writes a description being edited in the list to its row.
    void escribirEdicion();
    // Columns, current row and selection of a list just read.
    void listaNueva();
    void colocarColumnas();
    // Column c's width: at least ancho, its title's and its widest value's.
    int anchoColumna(int c, int ancho) const;
    // Widens the window and its list for a list of that width, within the
    // screen's free area.
    void anchoLista(int ancho);
    void seleccionDeLaVista();
    void seleccionALaVista();
    // Unloads the viewer of entry i of the list of viewers.
    void cerrarVisor(qsizetype i);
    void cerrarVisores();
    qsizetype buscarVisor(qint32 Link) const;

    struct Visor_
    {
        qint32 link;
        VisorPeriodo *visor;
        QPointer<QWidget> ventana;
    };
    QList<Visor_> m_visores;
    QPointer<QWidget> m_opener;
    GESTTOT::OperacionesPeriodos m_operaciones;
    EditorDescripcion *m_editor = nullptr;
    bool m_sincronizando = false;

    static QPointer<VerTot> s_instancia;
};
