/*
 * Supplies the layout, sample body and line spacing for headers whose line size is simply the
 * printer font number. Since sample k shows font k, the base class's one-to-one mapping between
 * sizes and samples serves unchanged.
 */
#include "EdRzSoc.h"

#include "Glob740Varios.h"
#include "ImprTerm.h"

#include <QFrame>

namespace {

// Base-line sizes: the lines are 189 dots wide; design values in twips / 15.
const EdRzBase::Diseno kDiseno{
    CabeceraTicket::Familia::Soc, 72, 189, 32, 273, 105, 201, 5, 12, false};

} // namespace

EdRzSoc::EdRzSoc(QWidget *parent)
    : EdRzBase(QStringLiteral("TXT3947"), kDiseno, parent)
{
    setObjectName(QStringLiteral("EdRzSoc"));
    // Safe to index by font because the design asks for five panels, fonts 0 to 4.
    for (int k = 0; k < int(panMues.size()); ++k)
        panMues[std::size_t(k)]->setToolTip(GLOB740::NombreFuente(k));
    const QString ahora = fechaMuestra();
    ponerCuerpo({
        {0, efNORMAL, ahora, QStringLiteral("ImprTerm1")},
        {0, efNORMAL, QStringLiteral("   kg                Eur"), QStringLiteral("ImprTerm2")},
        {0, efNORMAL, QStringLiteral("PRECIO LIBRE  A PESO"), QStringLiteral("ImprTerm3")},
        {0, efNORMAL, QStringLiteral(" 0,340   8,90Eur/Kg    3,02"), QStringLiteral("ImprTerm4")},
        {2, efNORMAL, QStringLiteral(" art.   1    TOTAL     3,02"), QStringLiteral("ImprTerm5")},
        {0, efNORMAL, QStringLiteral("V. 1      BAL. 1    N.T. 256"), QStringLiteral("ImprTerm6")},
    });
    terminar();
}

void EdRzSoc::ponerTam(ImprTerm *l, qint16 tam) const
{
    l->setFuente(tam);
}

qint16 EdRzSoc::tamDe(const ImprTerm *l) const
{
    return l->Font();
}

// Recolocar adds this below the line: 3 pixels for fonts 3 and 4, 2 for the smaller numbers.
int EdRzSoc::espacio(qint16 tam) const
{
    return tam >= 3 ? 3 : 2;
}
