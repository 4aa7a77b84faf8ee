#pragma once
// Cash-register groups (type 3): every record goes to each register in
// turn; totals are asked register after register and come record after
// record until the register's end record. What each task holds of the
// report the register being served is sending belongs here: a report goes
// in whole when its end record arrives, and one the register starts again
// (the request went out anew) drops what it had gathered.

#include "ConversacionFamilia.h"
#include "InformeRecibido.h"
#include "RegistrosCaja.h"
#include "RegistrosTotales.h"

#include <QList>

#include <map>
#include <vector>

class ConversacionPLU;
class ConversacionTotalesKLD;

class ConversacionCajas : public ConversacionFamilia
{
public:
    ConversacionCajas(ContextoConversacion &ctx,
                      ConversacionPLU &plu,
                      ConversacionTotalesKLD &totales)
        : ConversacionFamilia(ctx)
        , m_plu(plu)
        , m_totales(totales)
    {}

    // The record of the step (the task's group has registers).
    void Trama(int i, int c, combzIP &e) override;
    // An acknowledgement, or a record of a register's report (tk its code).
    void Decodificar(int i, int tk, const QByteArray &dat) override;
    void Avanzar(int i) override;
    void Soltar(TareaCom &t) override;

    // The records of a register's report to take now that dat arrived: none
    // for a copy of a report already taken.
    QList<QByteArray> TomarRegistro(int i, const QByteArray &dat);
    // The register's report is whole: the next request goes to the next
    // register.
    void SiguienteEquipo(int i);

private:
    void DecodificarTotales(int i, int tk, const QByteArray &dat);

    ConversacionPLU &m_plu;
    ConversacionTotalesKLD &m_totales;
    struct ReporteCaja
    {
        std::vector<RegistrosTotales::FilaTotal> filas;
        int envios = 0; // transmissions of its request when the report began
        std::optional<std::vector<RegistrosCaja::BarrasPLU>> barras;
        bool siguienteEquipo = false; // the next request goes to the next register
    };
    std::map<qint32, ReporteCaja> m_reportesCaja;
    // The report of each reception's current request (by task number), so
    // that a second copy of it is not stored.
    std::map<qint32, InformeRecibido> m_informes;
};
