#pragma once
// Fast PLU modification: the PLUs of one section in a grid whose columns
// (code, name, prices 1-3 of tariff 0, department, barcode prefix, label
// format, days) are shown, locked or hidden by the settings, and beside it
// the 24 prices of the current PLU, always editable, with Enter moving to
// the next price, tariff or PLU as set. Modal, opened from the PLU browser.

#include "ModificacionRapida.h"
#include "db/BaseDatos.h"

#include <QDialog>

#include <array>
#include <optional>

class DBCombo;
class QFrame;
class QLabel;
class QPushButton;
class QStandardItemModel;
class RejillaEditable;

class FastModf : public QDialog
{
    Q_OBJECT
public:
    // Loads the window on section seccion (the first by name without one),
    // shows it modally over owner and returns when it has closed.
    static void Abrir(QWidget *owner, std::optional<int> seccion);
    // Registers the PLU browser's entry "MnRapidoM": the window on the
    // browser's section, then the browser's list read again.
    static void Registrar();

    explicit FastModf(QWidget *parent = nullptr);
    ~FastModf() override;

    // 0 code order, 1 name order; kept for the program run.
    static int Orden;

    void CargarParrilla();
    void AjustarPrecios();
    // The formatted price of a cell of the price grid, Null outside.
    QVariant LeerPrecio(const QVariant &marca, int columna) const;
    // Writes one price of the current PLU; false when nothing was written.
    bool GrabarPrecio(const QVariant &marca, int columna, const QVariant &valor);
    bool SiguientePrecio();
    bool SiguienteTarifa();
    bool SiguientePLU();
    bool AnteriorPLU();
    void Configurar_Click();
    void lbModo_DblClick();

    ModificacionRapida::ModeloRapido *Lista() const { return m_lista; }

    std::optional<int> PrimeraColumna, UltimaColumna, ColCodigo, ColNombre;

    QFrame *frmsec;
    QLabel *Label2;
    DBCombo *LstSec;
    RejillaEditable *grd;
    QFrame *PanPre;
    RejillaEditable *GrdP;
    std::array<QLabel *, 8> lbT{};
    QLabel *Label1;
    std::array<QLabel *, 3> lbModo{};
    QPushButton *Configurar;
    QPushButton *Salir;

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    int seccion() const;
    void leerPrecios(bool mismaCelda);
    void cabeceraPulsada(int columna);
    void enfocar();
    bool moverPLU(int paso);
    bool teclaPrecios(int tecla);

    bool grd_BeforeUpdate(int fila, QMap<int, QVariant> &cambios);
    bool grd_Update(int fila, const QMap<int, QVariant> &cambios);
    void grd_AfterUpdate(int fila, const QMap<int, QVariant> &cambios);

    ModificacionRapida::ModeloRapido *m_lista;
    QStandardItemModel *m_precios;
    BaseDatos m_db;
    qint32 m_codigoGuardado = 0;
    bool m_cerrando = false;
};
