/*
 * Supplies the VRN layout and sample body, and translates a line's style number to a font and
 * effect and back. ponerTam writes the pair through Fnt and Eff, tamDe recovers the number from
 * the control, and the base class uses both for samples, spacing and saving.
 */
#include "EdRzVrn.h"

#include "ImprTerm.h"

namespace {

// VRN sizes: the lines are 259 dots wide; design values in twips / 15.
const EdRzBase::Diseno kDiseno{
    CabeceraTicket::Familia::Vrn, 108, 259, 32, 345, 181, 257, 4, 12, false};

} // namespace

EdRzVrn::EdRzVrn(QWidget *parent)
    : EdRzBase(QStringLiteral("TXT3947"), kDiseno, parent)
{
    setObjectName(QStringLiteral("EdRzVrn"));
    const QString ahora = fechaMuestra();
    ponerCuerpo({
        {1, efNORMAL, ahora, QStringLiteral("ImprTerm1")},
        {1,
         efNORMAL,
         QStringLiteral("kg       EURO/kg          EURO"),
         QStringLiteral("ImprTerm2")},
        {1, efANCHO2, QStringLiteral("JAMON BELLOTA PUNT"), QStringLiteral("ImprTerm3")},
        {1,
         efNORMAL,
         QStringLiteral("0,340       124,50         17,43"),
         QStringLiteral("ImprTerm4")},
        {1, efGRANDE, QStringLiteral("TOTAL   17,43"), QStringLiteral("ImprTerm5")},
        {1,
         efNORMAL,
         QStringLiteral("TOTAL IVA                      0,00"),
         QStringLiteral("ImprTerm7")},
        {1,
         efNORMAL,
         QStringLiteral("TOT.BASE IMPONIBLE            17,43"),
         QStringLiteral("ImprTerm8")},
        {1,
         efNORMAL,
         QStringLiteral("V. 1    Art.  1    Bal. 1   N.T.  256"),
         QStringLiteral("ImprTerm6")},
    });
    terminar();
}

int EdRzVrn::Fnt(int)
{
    return 1;
}

int EdRzVrn::Eff(int ix)
{
    switch (ix) {
    case 0:
        return efNORMAL;
    case 1:
        return efDUPLIC;
    case 2:
        return efANCHO2;
    default:
        return efGRANDE;
    }
}

// An index outside the lines gives 0, the same answer as a line in normal style.
int EdRzVrn::ixFnt(int i) const
{
    if (i < 0 || i >= int(LinTk.size()))
        return 0;
    return tamDe(LinTk[std::size_t(i)]);
}

void EdRzVrn::ponerTam(ImprTerm *l, qint16 tam) const
{
    l->setFuente(Fnt(tam));
    l->setEfecto(Eff(tam));
}

// The inverse of ponerTam for styles 0 to 3. A number above 3 is drawn as double height and width
// and so reads back as 3.
qint16 EdRzVrn::tamDe(const ImprTerm *l) const
{
    if (l->Font() != 1)
        return 0;
    switch (l->Efecto()) {
    case efNORMAL:
        return 0;
    case efDUPLIC:
        return 1;
    case efANCHO2:
        return 2;
    case efGRANDE:
        return 3;
    default:
        return 0;
    }
}

int EdRzVrn::espacio(qint16 tam) const
{
    // EspacioFuente: 1, 1, 1, 2 by style.
    return tam >= 3 ? 2 : 1;
}

// Styles 2 and 3 are the double-width ones: Recolocar sends them to 108 + 7 = 115 instead of 108.
int EdRzVrn::sangria(qint16 tam) const
{
    return tam >= 2 ? Sangria : 0;
}
