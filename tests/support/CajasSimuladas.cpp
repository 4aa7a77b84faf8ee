/*
 * Turns one simulated device into a set of cash registers by giving seven record codes the same
 * answer function, which picks the register by the device number of the incoming record. A test
 * fills the entries of cajas beforehand and reads plus and recibidos afterwards; the static
 * builders supply records in a register's layout.
 */
#include "CajasSimuladas.h"

#include "TotalesBalanza.h"
#include "Utiles.h"

using Registro = DispositivoSimulado::Registro;

namespace {

// A register's answer to a record it carried out.
const QByteArray Hecho = QByteArrayLiteral("00");

} // namespace

// The answer functions hold a pointer to this object, so it must stay alive while linea can still
// receive records.
CajasSimuladas::CajasSimuladas(DispositivoSimulado &linea, const QList<int> &direcciones)
{
    for (int d : direcciones)
        cajas.insert(d, Caja());
    const QList<int> codigos{2057, 2060, 3054, 3056, 3058, 4003, 4098};
    // Without this the device would take three digits as the code and leave the fourth at the head
    // of the data.
    linea.setCodigosLargos(codigos);
    for (int tk : codigos)
        linea.responderCon(tk, [this](const Registro &r) -> QList<Registro> {
            const auto it = cajas.find(r.bz);
            if (it == cajas.end())
                return {};
            // Noted before the refusal is looked at: a refused 4003 shows in recibidos but not in
            // plus.
            recibidos.append({r.bz, r.tk});
            if (!it->rechazo.isEmpty())
                return {{-1, r.tk, it->rechazo}};
            QList<Registro> respuesta;
            const auto lista = [&](const QList<QByteArray> &datos, const QByteArray &fin) {
                for (const QByteArray &dat : datos)
                    respuesta.append({-1, r.tk, dat});
                respuesta.append({-1, r.tk, fin});
            };
            switch (r.tk) {
            case 2057:
                lista(it->totales, finPLUs());
                break;
            case 2060:
                lista(it->lista, finLista());
                break;
            case 4003:
                it->plus.append(r.dat);
                respuesta.append({-1, r.tk, Hecho});
                break;
            default:
                respuesta.append({-1, r.tk, Hecho});
                break;
            }
            return respuesta;
        });
}

QByteArray CajasSimuladas::registroPLU(qint64 barras, qint64 milesimas, qint64 imp)
{
    return "00" + Utiles::PadCeros(barras, 13).toLatin1() + TotalesBalanza::campo(milesimas, 10) +
           TotalesBalanza::campo(imp, 10);
}

QByteArray CajasSimuladas::finPLUs()
{
    // Blanks as wide as the padded barcode keep the two amounts at the same offsets.
    return "00" + QByteArray(13, ' ') + TotalesBalanza::campo(0, 10) + TotalesBalanza::campo(0, 10);
}

QByteArray CajasSimuladas::registroLista(int tipo, int numero, qint64 cantidad, qint64 imp)
{
    return Utiles::PadCeros(tipo, 4).toLatin1() + Utiles::PadCeros(numero, 2).toLatin1() +
           TotalesBalanza::campo(cantidad, 10) + TotalesBalanza::campo(imp, 10);
}

QByteArray CajasSimuladas::finLista()
{
    return registroLista(99, 0, 0, 0);
}
