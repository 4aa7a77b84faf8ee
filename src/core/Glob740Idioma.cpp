#include "Glob740Idioma.h"

#include <QLocale>

namespace GLOB740 {

int Idioma = 0;
bool EsEspanol = true;
bool NoEspanol = false;
int NumFunciones = 29;
int PrimerTx = 1, UltimoTx = 11;
int PrimerRx = 16, UltimoRx = 21;
int PrimerRxDoc = 22, UltimoRxDoc = 23;
QString SepDecimal = QStringLiteral(".");

int IdiomaDeTexto(const QString &entrada0)
{
    if (entrada0 == u"I")
        return 1;
    if (entrada0 == u"F")
        return 2;
    if (entrada0 == u"UK")
        return 3;
    if (entrada0 == u"P")
        return 5;
    if (entrada0 == u"PL")
        return 4;
    return 0;
}

void FijarIdioma(int idioma)
{
    Idioma = idioma;
    EsEspanol = (idioma == 0);
    NoEspanol = !EsEspanol;
}

void ConstantesIdioma()
{
    NumFunciones = EsEspanol ? 29 : 30;
    PrimerTx = 1;
    UltimoTx = EsEspanol ? 11 : 8;
    PrimerRx = 16;
    UltimoRx = EsEspanol ? 21 : 20;
    PrimerRxDoc = 22;
    // Outside Spain the document range 22..21 is empty.
    UltimoRxDoc = EsEspanol ? 23 : 21;
}

} // namespace GLOB740

namespace MAIN7401 {

void DetectarSeparadorDecimal()
{
    bool ok = false;
    const double v = QLocale().toDouble(QStringLiteral("1.5"), &ok);
    GLOB740::SepDecimal = (ok && v == 1.5) ? QStringLiteral(".") : QStringLiteral(",");
}

} // namespace MAIN7401
