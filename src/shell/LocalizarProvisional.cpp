// PROVISIONAL: stands in for the core's form localisation until it lands.
#include "Localizar.h"

#include "Glob740Textos.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace GLOB740 {

// Accepts only a whole tag of TXT and four digits, in either case: "TXT5700" gives 5700, while
// "TXT570" gives false and leaves n alone.
static bool numero(const QString &tag, int &n)
{
    static const QRegularExpression re(QStringLiteral("^TXT(\\d{4})$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(tag);
    if (!m.hasMatch())
        return false;
    n = m.captured(1).toInt();
    return true;
}

void TraducirForm(QWidget *Ventana)
{
    int n = 0;
    if (numero(Ventana->windowTitle(), n))
        Ventana->setWindowTitle(TextoCrudo(n));
    // Goes through children at every depth. Text that is not a tag stays as it is, so captions set
    // by code survive.
    for (QWidget *w : Ventana->findChildren<QWidget *>()) {
        if (auto *l = qobject_cast<QLabel *>(w); l && numero(l->text(), n))
            l->setText(CargaTexto(n));
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && numero(b->text(), n))
            b->setText(CargaTexto(n));
        // A tag held in the Tag property also becomes the widget's tool tip.
        if (numero(w->property("Tag").toString(), n)) {
            w->setProperty("Tag", CargaTexto(n));
            w->setToolTip(CargaTexto(n));
        }
    }
}

} // namespace GLOB740
