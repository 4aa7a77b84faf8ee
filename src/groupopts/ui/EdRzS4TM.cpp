/*
 * Supplies the 4TM layout, its sample body and the mapping between sizes and print effects; the
 * base class does the rest. Size 1 is normal and 0 double height, while the samples stand the
 * other way round, normal first.
 */
#include "EdRzS4TM.h"

#include "Glob740Varios.h"
#include "ImprTerm.h"

#include <QFrame>

namespace {

// 4TM sizes: the lines are 182 dots wide; no gaps, centred on the window.
const EdRzBase::Diseno kDiseno{
    CabeceraTicket::Familia::S4TM, 72, 182, 32, 273, 105, 201, 2, 0, true};

} // namespace

EdRzS4TM::EdRzS4TM(QWidget *parent)
    : EdRzBase(QStringLiteral("TXT3947"), kDiseno, parent)
{
    setObjectName(QStringLiteral("EdRzS4TM"));
    // The names are crossed because panel 0 shows size 1 and panel 1 shows size 0.
    panMues[0]->setToolTip(GLOB740::NombreTamLetra(1));
    panMues[1]->setToolTip(GLOB740::NombreTamLetra(0));
    ponerCuerpo({
        {0, efNORMAL, QStringLiteral(" NETO  TARA PRECIO IMPORTE"), QStringLiteral("ImprTerm2")},
        {0, efNORMAL, QStringLiteral("  kg     g   E/kg     Eur "), QStringLiteral("ImprTerm7")},
        {0, efSOMBRA, QStringLiteral("QUESO BARRA"), QStringLiteral("ImprTerm3")},
        {0, efNORMAL, QStringLiteral(" 0,340    0   8,90    3,02"), QStringLiteral("ImprTerm4")},
        {0, efNORMAL, QStringLiteral("----------"), QStringLiteral("ImprTerm8"), true},
        {0, efDUPLIC, QStringLiteral("         TOTAL        3,02"), QStringLiteral("ImprTerm5")},
        {0, efNORMAL, QStringLiteral("BAL. 001  12:34  12-DIC-02"), QStringLiteral("ImprTerm6")},
        {0, efNORMAL, QStringLiteral("OP 0  NP.  1   TICKET 256"), QStringLiteral("ImprTerm1")},
    });
    terminar();
}

void EdRzS4TM::ponerTam(ImprTerm *l, qint16 tam) const
{
    l->setFuente(0);
    l->setEfecto(tam == 1 ? efNORMAL : efDUPLIC);
}

qint16 EdRzS4TM::tamDe(const ImprTerm *l) const
{
    return l->Efecto() == efNORMAL ? 1 : 0;
}

// This and tamDeMuestra must stay inverse to each other; otherwise choosing one sample would
// highlight the other.
int EdRzS4TM::muestraDe(qint16 tam) const
{
    return tam == 1 ? 0 : 1;
}

qint16 EdRzS4TM::tamDeMuestra(int k) const
{
    return k == 1 ? 0 : 1;
}
