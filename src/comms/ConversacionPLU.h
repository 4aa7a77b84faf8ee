#pragma once
// PLU tasks (kinds 1 and 11 to every group type, 24 to KLD scales): the
// record of each row, the deletions, the full renewal against the PLUs a VRN
// scale holds, the listing of a scale's PLUs, and what the acknowledgements
// do to the Cross marks and the offer flags. The marks not yet written
// belong here.

#include "ConversacionFamilia.h"
#include "RegistrosPLU.h"

#include <QObject>

#include <vector>

class ConversacionPLU : public ConversacionFamilia
{
public:
    // The code a PLU task ends with when some PLU could not be put in its
    // record (a value wider than its field): the others went, that one stays
    // pending.
    static constexpr int ErrorPLUNoCabe = 33;

    using ConversacionFamilia::ConversacionFamilia;

    void Trama(int i, int c, combzIP &e) override;
    void Decodificar(int i, int tk, const QByteArray &dat) override;
    void Avanzar(int i) override;
    // Writes the marks gathered, lets go of the task's marks and offers.
    void Soltar(TareaCom &t) override;

    // Data selection (the task's offers are read with its rows): the task
    // reads the group's marks on its section, looks for the first changed
    // PLU from the current row, or goes on to the deletions.
    void LeerMarcasCross(int i);
    void SiguientePLUCambiado(int i);
    void PasarABorrados(int i);
    // A device acknowledged the record of the task's step: its mark and offer
    // change are noted.
    void AnotarCross(int i);
    // Writes the gathered marks (see below).
    void GuardarMarcas();
    // A complete PLU task that passed over PLUs ends interrupted instead
    // (true when it did).
    bool AcabarConPLUsPendientes(int i, int c);

private:
    void AbrirBorradosCross(int i);
    std::optional<QByteArray> RegistroDeFila(int i);
    std::optional<PreciosRegistro> PreciosPLU(int i, const PLU &plu);
    void AplicarOferta(int i);

    // What the acknowledgements did to the marks and the offers, written in
    // batches: one write per acknowledgement would wait for the disk each
    // time. Written when many gathered, a moment after the first, and
    // whenever a task stops transferring or lets go of its data.
    struct MarcaPLU
    {
        enum Accion { Retenida, SinMarca, OfertaBorrada, OfertaNoEnviada, OfertaEnviada };
        Accion accion;
        int grupo;
        int seccion;
        qint32 plu;
        // OfertaEnviada: the prices the scale got.
        PreciosRegistro precios{};
    };
    void AnotarMarca(MarcaPLU::Accion accion,
                     int grupo,
                     int seccion,
                     qint32 plu,
                     const PreciosRegistro &precios = {});
    void ProgramarMarcas();
    std::vector<MarcaPLU> m_marcasPLU;
    bool m_marcasProgramadas = false;
    // The delayed write of the marks goes with this family.
    QObject m_vida;
};
