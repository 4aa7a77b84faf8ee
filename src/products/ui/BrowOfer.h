#pragma once
// The offers browser: the offers of one group of one section, filtered by
// their days, with code, prices and days corrected in place, and the doors
// to the new-offer entry, deleting and the offers listing. One default
// instance, modeless, owned by the main window.

#include "BrowOferIf.h"
#include "Ofertas.h"
#include "db/BaseDatos.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class NavegadorRegistros;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTimer;
class RejillaEditable;

class BrowOfer : public QWidget, public BrowOferIf
{
    Q_OBJECT
public:
    static BrowOfer *Instancia();
    static BrowOfer *Existente();
    // Registers the main window's entry.
    static void Registrar();

    ~BrowOfer() override;

    // Grid columns.
    enum Columna : int {
        ColGrupo,
        ColBorrado,
        ColSeccion,
        ColEnviado,
        ColCodigo,
        ColNombre,
        ColPrecio0,
        ColPrecio1,
        ColPrecio2,
        ColDesde,
        ColHasta,
        NumColumnas
    };

    // BrowOferIf
    void PrnCarga(bool abierto) override;
    void RefrescoRemoto(bool x) override;
    void UnHijoMenos(bool x) override;

    // The current section and group; 0 with none.
    int Seccion() const;
    int Grupo() const;
    void Refrescar();
    void BorrarOfertas();
    // One date (the current row's, column ColDesde or ColHasta) for all
    // listed offers.
    void FijarFecha(int columna);
    void NuevaOf_Click();
    void Borro_Click();
    void Imprimo_Click();
    void Salir_Click();
    // One tick of the 20 ms timer that moves the window aside.
    void timer_Timer();

    QStandardItemModel *Lista() const { return m_lista; }

    bool VentanaCargada = false;
    bool Cargando = false;
    int NumHijos = 0;
    bool ListadoAbierto = false;
    QDate FechaDesde;
    QDate FechaHasta;
    bool FiltroCambiado = false;
    bool PLUInexistente = false;
    int IzquierdaInicial = 0;
    int AnchoInicial = 0;

    QFrame *frmsec;
    NavegadorRegistros *dbS;
    QFrame *frmGpo;
    NavegadorRegistros *dbG;
    QLineEdit *TxtF1;
    QLineEdit *TxtFf;
    RejillaEditable *Grid;
    QCheckBox *Sincro;
    QFrame *Panel;
    QPushButton *NuevaOf;
    QPushButton *Borro;
    QPushButton *Imprimo;
    QPushButton *Salir;
    QTimer *timer;

protected:
    bool cargado() const override { return VentanaCargada; }
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit BrowOfer(QWidget *parent = nullptr);
    void crearControles();
    void Form_Load();
    void Form_Unload();
    void seccionCambiada();
    void CargarGrupos();
    void ColorFechas(bool enfocadas);
    void fechaDejada(QLineEdit *caja, QWidget *destino);
    // A typed code's PLU in the current section: its name, none when absent.
    std::optional<QString> BuscarPLU(qint32 codigo) const;
    QList<Ofertas::Clave> seleccion() const;
    QVariant valor(int fila, int columna) const;
    void ponerFila(int fila, const QVariantList &valores);

    bool Grid_BeforeUpdate(int fila, QMap<int, QVariant> &cambios);
    bool Grid_Update(int fila, const QMap<int, QVariant> &cambios);
    void Grid_AfterUpdate(int fila, const QMap<int, QVariant> &cambios);

    QStandardItemModel *m_lista;
    BaseDatos m_db;
    QList<QPointer<QWidget>> m_hijos;
    bool m_cerrado = false;
    // The row being written, as checked.
    qint32 m_codigo = 0;
    Ofertas::Precios m_precios{};
    QVariant m_inicio, m_fin;
};
