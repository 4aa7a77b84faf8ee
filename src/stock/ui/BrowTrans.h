#pragma once
// The transfer delivery-note browser: the notes with an origin warehouse,
// filtered by dates, origin and destination; its row editor corrects the
// date, the remark and (while the note is not in stock) the origin, picked
// from a list of warehouses; notes go into the destination chosen in the
// transfer confirmation and come out of it again.
//
// One instance, made by the first Mostrar and forgotten when it closes.

#include "NavegadorAlbaranes.h"

class BrowTrans : public NavegadorAlbaranes
{
public:
    static void Mostrar(QWidget *Duenno);
    static BrowTrans *Existente();
    // Registers Mostrar as the main window's entry 10.
    static void Registrar();

    QLabel *Label3;
    QComboBox *LstOrg;
    QComboBox *lstEdAlm;

    // Empty ("Todos " or an empty list: any origin) or the origin's code.
    QVariant FiltroOrigen() const;
    // The origin shared by the marked rows; 0 when they differ or none is marked.
    qint32 OrigenComun() const;
    void AbrirListaAlmacenes();

protected:
    QList<FilaAlbaran> Lista() override;
    QVariantList Celdas(const FilaAlbaran &f) const override;
    void EscribirCajas(::Albaran &alb) override;
    void NuevoAlbaran() override;
    bool Incorporar(const QList<qint32> &numeros) override;
    QString PreguntaRetirar() const override;
    void CajasAbiertas(int fila) override;
    void ClicCaja(int caja) override;
    bool EnStock(int fila) const override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    explicit BrowTrans(QWidget *Duenno);
    void lstEdAlm_Elegido();

    qint32 m_origen = 0; // the origin shown in the origin box
};
