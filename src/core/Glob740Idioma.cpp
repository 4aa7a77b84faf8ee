/*
 * Sets the program's language: a string-table mark becomes a code, the code becomes regional
 * settings, and both are published as globals and as Qt's default locale. FijarIdioma has to run
 * before ConstantesIdioma, which reads EsEspanol, and before DetectarSeparadorDecimal, which
 * parses with the default locale. The initial code ranges are those of Spanish.
 */
#include "Glob740Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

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
    // Whole texts are compared, so "P" and "PL" stay apart whatever the order of the tests.
    if (entrada0 == u"P")
        return 5;
    if (entrada0 == u"PL")
        return 4;
    return 0;
}

QLocale RegionIdioma(int idioma)
{
    switch (idioma) {
    case 1:
        return QLocale(QLocale::Italian, QLocale::Italy);
    case 2:
        return QLocale(QLocale::French, QLocale::France);
    case 3:
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    case 4:
        return QLocale(QLocale::Polish, QLocale::Poland);
    case 5:
        return QLocale(QLocale::Portuguese, QLocale::Portugal);
    default:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    }
}

namespace {

// Qt's own texts (standard buttons, file dialogs, print preview) in the
// program's language. Loaded again only when the language changes.
void traducirQt(const QLocale &region)
{
    // Held here because installTranslator does not take ownership: the object must live as long as
    // it is installed.
    static std::unique_ptr<QTranslator> actual;
    static QString nombreActual;
    if (!QCoreApplication::instance()) {
        // Clearing the name forces a fresh load on the next call made with an application object.
        nombreActual.clear();
        return;
    }
    if (actual && nombreActual == region.name())
        return;
    if (actual)
        QCoreApplication::removeTranslator(actual.get());
    actual = std::make_unique<QTranslator>();
    // Noted even when the load below fails, so a missing translation is not searched for again on
    // each call.
    nombreActual = region.name();
    if (actual->load(region,
                     QStringLiteral("qtbase"),
                     QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(actual.get());
}

} // namespace

void FijarIdioma(int idioma)
{
    Idioma = idioma;
    EsEspanol = (idioma == 0);
    NoEspanol = !EsEspanol;
    const QLocale region = RegionIdioma(idioma);
    QLocale::setDefault(region);
    traducirQt(region);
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
    // A locale with a decimal comma rejects "1.5" or reads another value; either way the separator
    // becomes ",".
    const double v = QLocale().toDouble(QStringLiteral("1.5"), &ok);
    GLOB740::SepDecimal = (ok && v == 1.5) ? QStringLiteral(".") : QStringLiteral(",");
}

} // namespace MAIN7401
