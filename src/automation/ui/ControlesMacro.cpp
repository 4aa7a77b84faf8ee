/*
 * Builds two pieces shared by the macro dialogs: a comma-free text box and a grid of weekday
 * labels and tick boxes.
 */
#include "ControlesMacro.h"

#include "Nombrados.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

namespace ControlesMacro {

void SinComas(QLineEdit *Caja)
{
    // The validator matches the whole text, so a comma anywhere refuses the edit; an empty box
    // passes.
    static const QRegularExpression sinComa(u"[^,]*"_s);
    Caja->setValidator(new QRegularExpressionValidator(sinComa, Caja));
}

void CrearDias(QWidget *Padre,
               QGridLayout *Rejilla,
               int Columna,
               std::array<QLabel *, 7> &LbDia,
               std::array<QCheckBox *, 7> &dia)
{
    for (int i = 0; i < 7; ++i) {
        const std::size_t k = std::size_t(i);
        // The caption keys run with i: 0 gives TXT3402 and 6 gives TXT3408.
        LbDia[k] =
            Nombrados::Control<QLabel>(Padre, u"LbDia_%1"_s.arg(i), u"TXT%1"_s.arg(3402 + i));
        dia[k] = Nombrados::Control<QCheckBox>(Padre, u"dia_%1"_s.arg(i));
        LbDia[k]->setBuddy(dia[k]);
        Rejilla->addWidget(LbDia[k], 0, Columna + i, Qt::AlignHCenter);
        Rejilla->addWidget(dia[k], 1, Columna + i, Qt::AlignHCenter);
    }
}

} // namespace ControlesMacro
