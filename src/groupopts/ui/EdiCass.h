#pragma once
// EdiCass: the mode and operation of the three label cassettes of a scale
// and the label formats of its positions 11 to 20, chosen from the formats
// of the database so that they share one text set. Cash registers have no
// cassettes: for them the window is not shown.

#include "DialogoDispositivo.h"
#include "FormatosEtiqueta.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

class EdiCass : public DialogoDispositivo
{
    Q_OBJECT
public:
    explicit EdiCass(QWidget *parent = nullptr);

    static constexpr int Filas = 10; // positions 11 to 20

protected:
    bool admite(const Dispositivo &d) const override;
    void cargar(Dispositivo &d) override;
    bool aceptable() override;
    void guardar(Dispositivo &d) const override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QStringList celdas() const;
    // lbJue from the last assigned position, then the choice list from it.
    void actualizarJuego();
    void rellenarLista();
    // Shows the choice list over the current row, on the cell's format.
    void abrirLista();
    // Takes entry fila of the choice list for the current row.
    void elegir(int fila);
    void cerrarLista();
    // An operation box whose value is above 20 keeps the focus.
    bool operacionFuera(QLineEdit *caja) const;

    std::array<QComboBox *, 3> Modali;
    std::array<QLineEdit *, 3> OpeMod;
    QFrame *DosYTres;
    QTableWidget *GridEtq;
    QListWidget *ListaEtq;
    QLabel *lbJue;

    std::vector<FormatosEtiqueta::Formato> m_formatos;
    std::array<qint16, 3> m_modoLeido{}; // kept when no mode is chosen
    bool m_ocupado = false;              // the window itself is placing the list
};
