#include "RegistroVentanas.h"

#include "AsistenteGrupos.h"
#include "Automat.h"
#include "BrowAlba.h"
#include "BrowGrupos.h"
#include "BrowInve.h"
#include "BrowOfer.h"
#include "BrowOper.h"
#include "BrowPLUs.h"
#include "BrowPedi.h"
#include "BrowTrans.h"
#include "BrwMac.h"
#include "CerrSes.h"
#include "CfgComm.h"
#include "CopiaMDB.h"
#include "EdiCajas.h"
#include "EdiEtqu.h"
#include "EdiGrupo.h"
#include "EditAlm.h"
#include "EditIntv.h"
#include "EnParMac.h"
#include "FastAlta.h"
#include "FastModf.h"
#include "Grupo.h"
#include "ImpTot.h"
#include "Main740.h"
#include "Mainqtm.h"
#include "NoStkBle.h"
#include "OpcionesGrupoUi.h"
#include "PortalCnf.h"
#include "PortalEnLinea.h"
#include "PrnAlm.h"
#include "PrnOfer.h"
#include "Pts2Eur.h"
#include "StckCtrl.h"
#include "Tec4TM.h"
#include "Tec740.h"
#include "Tec760.h"
#include "Tec795.h"
#include "TecPRX.h"
#include "TecVRN.h"
#include "TotalesComunicacion.h"
#include "VerCols.h"
#include "VerFils.h"
#include "VerTot.h"
#include "VistaInforme.h"
#include "XporTot.h"
#include "gesBackup.h"
#include "gestcomm.h"

namespace Programa {

void RegistrarVentanas()
{
    // The database check builds the default group through the group model.
    Grupo::InstalarPorDefecto();
    // The channel settings join the configuration portal.
    CfgComm::Registrar();
    // The main window's entry 16 opens the configuration portal.
    PortalCnf::Registrar();
    // Callers reach the communication manager's default instance, shown by
    // its window, which the main window's entry opens.
    gestcomm::Instalar();
    // The manager writes receptions and sessions through the totals store.
    GESTTOT::ServirComunicaciones();
    // The group editors and the tree open the option and per-device windows.
    OpcionesGrupoUi::Registrar();
    // The portal's backup and price-conversion tools.
    gesBackup::Registrar();
    Pts2Eur::Registrar();
    CopiaMDB::Registrar();
    Mainqtm::Registrar();
    // The wizard draws its findings and makes groups of them.
    AsistenteGrupos::Registrar();
    // The windows that show the main window again make it through the shell.
    Main740::Registrar();
    // The windows the main window's entries open.
    VerTot::Registrar();
    // The communication manager opens the session closing.
    CerrSes::Registrar();
    EditIntv::Registrar();
    // The period totals viewers the browser opens.
    VerCols::Registrar();
    // The item-history window every opener asks GLOB740 for.
    VerFils::Registrar();
    XporTot::Registrar();
    ImpTot::Registrar();
    BrowGrupos::RegistrarEntradas();
    BrowOper::Registrar();
    EdiGrupo::Registrar();
    EdiCajas::Registrar();
    // Reports go to the preview window and the printer of the report layer.
    VistaInforme::Registrar();
    // The keyboard editors the scale-group editor opens by model.
    Tec740::Registrar();
    TecPRX::Registrar();
    Tec760::Registrar();
    Tec795::Registrar();
    Tec4TM::Registrar();
    TecVRN::Registrar();
    BrowPLUs::Registrar();
    BrowOfer::Registrar();
    // The offers browser's print button opens the offers listing.
    PrnOfer::Registrar();
    FastAlta::Registrar();
    FastModf::Registrar();
    EdiEtqu::Registrar();
    // The main window's entry 15 opens the on-line capture portal.
    PortalEnLinea::Registrar();
    // The warehouse dialogs: the group editors' new warehouse and the
    // period browser's question on a period that is not stockable.
    EditAlm::Registrar();
    NoStkBle::Registrar();
    StckCtrl::Registrar();
    BrowInve::Registrar();
    BrowPedi::Registrar();
    PrnAlm::Registrar();
    BrowAlba::Registrar();
    BrowTrans::Registrar();
    // The run-time prompts of the automatic processes.
    EnParMac::Registrar();
    BrwMac::Registrar();
    // The runner of the automatic processes, with the windows its tasks work
    // through.
    Automat::Registrar();
}

} // namespace Programa
