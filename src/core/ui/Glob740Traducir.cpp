/*
 * Localises a window by walking its descendants and replacing number tags with string-table texts.
 * TraducirForm sets the window title, then passes each object that noEsControl lets through to
 * traducirControl, which handles caption, "Tag" property and tool tip in that order. The Traducir
 * functions share NumeroDeEtiqueta as their test, so ordinary text passes through unchanged.
 * VisiblePorIdioma must run before the translation of the same string, because it strips the
 * language list and leaves the tag that may follow it.
 */
#include "Glob740Traducir.h"

#include "Glob740Idioma.h"
#include "Glob740Textos.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>

namespace GLOB740 {
namespace {

const char *const propiedadTag = "Tag";

// The caption of a control, when it has one.
bool leerCaption(QObject *c, QString *texto)
{
    // The order of the casts matters: the window test comes last because it accepts any top-level
    // widget, and a QMenu, itself a window to Qt, must be read by its title before that.
    if (auto *t = qobject_cast<QTabWidget *>(c)) {
        if (t->count() == 0)
            return false;
        *texto = t->tabText(t->currentIndex());
    } else if (auto *b = qobject_cast<QAbstractButton *>(c)) {
        *texto = b->text();
    } else if (auto *l = qobject_cast<QLabel *>(c)) {
        *texto = l->text();
    } else if (auto *g = qobject_cast<QGroupBox *>(c)) {
        *texto = g->title();
    } else if (auto *m = qobject_cast<QMenu *>(c)) {
        *texto = m->title();
    } else if (auto *a = qobject_cast<QAction *>(c)) {
        *texto = a->text();
    } else if (auto *w = qobject_cast<QWidget *>(c); w && w->isWindow()) {
        *texto = w->windowTitle();
    } else {
        return false;
    }
    return true;
}

void fijarCaption(QObject *c, const QString &texto)
{
    if (auto *t = qobject_cast<QTabWidget *>(c)) {
        if (t->count() > 0)
            t->setTabText(t->currentIndex(), texto);
    } else if (auto *b = qobject_cast<QAbstractButton *>(c)) {
        b->setText(texto);
    } else if (auto *l = qobject_cast<QLabel *>(c)) {
        // Without a control to reach, Qt would draw the mark itself.
        l->setText(l->buddy() ? texto : TextoSinMnemonico(texto));
    } else if (auto *g = qobject_cast<QGroupBox *>(c)) {
        g->setTitle(texto);
    } else if (auto *m = qobject_cast<QMenu *>(c)) {
        m->setTitle(texto);
    } else if (auto *a = qobject_cast<QAction *>(c)) {
        a->setText(texto);
    } else if (auto *w = qobject_cast<QWidget *>(c); w && w->isWindow()) {
        w->setWindowTitle(texto);
    }
}

QString leerToolTip(QObject *c)
{
    if (auto *w = qobject_cast<QWidget *>(c))
        return w->toolTip();
    if (auto *a = qobject_cast<QAction *>(c))
        return a->toolTip();
    return {};
}

void fijarToolTip(QObject *c, const QString &texto)
{
    if (auto *w = qobject_cast<QWidget *>(c))
        w->setToolTip(texto);
    else if (auto *a = qobject_cast<QAction *>(c))
        a->setToolTip(texto);
}

void fijarVisible(QObject *c, bool visible)
{
    // The menu test must precede the widget test: a QMenu is a QWidget too, and setVisible on it
    // would pop the menu up instead of showing its entry.
    if (auto *m = qobject_cast<QMenu *>(c))
        m->menuAction()->setVisible(visible);
    else if (auto *w = qobject_cast<QWidget *>(c))
        w->setVisible(visible);
    else if (auto *a = qobject_cast<QAction *>(c))
        a->setVisible(visible);
}

// Language code of an item of a visibility list, compared exactly: "E",
// "I", "F", "UK", "PL"; -1 for anything else ("P" is never listed).
int codigoIdioma(const QString &item)
{
    // "E" is settled here because a 0 from IdiomaDeTexto is rejected below; only the exact text
    // "E" can therefore yield 0.
    if (item == u"E")
        return 0;
    const int codigo = IdiomaDeTexto(item);
    return (codigo == 0 || codigo == 5) ? -1 : codigo;
}

// Objects that are not controls of this window: Qt's own inner widgets, tool
// buttons that only mirror an action, and other windows parented to this one
// (with their controls), which localise themselves when they load. Pop-up
// menus are windows to Qt but menu entries of this window here.
bool noEsControl(QObject *c, QWidget *ventana)
{
    if (c->objectName().startsWith(QLatin1String("qt_")))
        return true;
    if (auto *b = qobject_cast<QToolButton *>(c); b && b->defaultAction())
        return true;
    // Climbs from the object to the window, so a control nested at any depth in another window is
    // excluded along with that window.
    for (QObject *o = c; o && o != ventana; o = o->parent()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w->isWindow() && !qobject_cast<QMenu *>(w))
            return true;
    }
    return false;
}

void traducirControl(QObject *c)
{
    QString texto;
    if (leerCaption(c, &texto)) {
        if (auto *t = qobject_cast<QTabWidget *>(c)) {
            for (int i = 0; i < t->count(); ++i) {
                // fijarCaption writes to the current tab only, so each tab must be selected before
                // its caption is set.
                t->setCurrentIndex(i);
                TraducirCaption(t->tabText(i), t);
            }
        } else {
            // May cut texto down to the item that ended the list; the next call has to see that
            // remainder, not the original caption.
            VisiblePorIdioma(texto, c);
            TraducirCaption(texto, c);
        }
    }
    if (auto *barra = qobject_cast<QTabBar *>(c)) {
        for (int i = 0; i < barra->count(); ++i)
            TraducirCaption(barra->tabText(i), barra, i);
    }
    QString tag = c->property(propiedadTag).toString();
    if (!tag.isEmpty()) {
        VisiblePorIdioma(tag, c);
        TraducirToolTip(tag, c);
    }
    // Read after the tag step, so a tool tip just set from the tag passes through here as well; it
    // changes again only if it reads as a number tag itself.
    const QString consejo = leerToolTip(c);
    if (!consejo.isEmpty())
        TraducirToolTip(consejo, c);
    if (auto *herramientas = qobject_cast<QToolBar *>(c)) {
        const auto acciones = herramientas->actions();
        for (QAction *a : acciones)
            TraducirCaption(a->text(), a);
    }
}

} // namespace

QString TextoSinMnemonico(const QString &Caption)
{
    QString visto;
    visto.reserve(Caption.size());
    for (qsizetype i = 0; i < Caption.size(); ++i) {
        // Skips the mark and copies whatever follows it, so "&Si && No" becomes "Si & No". A lone
        // "&" at the very end has nothing after it and is kept.
        if (Caption[i] == u'&' && i + 1 < Caption.size())
            ++i;
        visto += Caption[i];
    }
    return visto;
}

int NumeroDeEtiqueta(const QString &Tag)
{
    if (Tag.size() != 7 || !Tag.startsWith(QLatin1String("TXT"), Qt::CaseInsensitive))
        return -1;
    int n = 0;
    for (qsizetype i = 3; i < 7; ++i) {
        const char16_t d = Tag[i].unicode();
        if (d < u'0' || d > u'9')
            return -1;
        // Builds the number digit by digit: "TXT5307" goes 5, 53, 530, 5307, and "TXT0012" gives
        // 12. "TXT0000" gives 0, a valid entry number, which is why callers test for n >= 0.
        n = n * 10 + (d - u'0');
    }
    return n;
}

void TraducirCaption(const QString &Tag, QObject *Control)
{
    const int n = NumeroDeEtiqueta(Tag);
    if (n >= 0 && Control)
        fijarCaption(Control, CargaTexto(n));
}

void TraducirCaption(const QString &Tag, QTabBar *Barra, int Pestana)
{
    const int n = NumeroDeEtiqueta(Tag);
    if (n >= 0 && Barra)
        Barra->setTabText(Pestana, CargaTexto(n));
}

void TraducirToolTip(const QString &Tag, QObject *Control)
{
    const int n = NumeroDeEtiqueta(Tag);
    if (n < 0 || !Control)
        return;
    const QString texto = CargaTexto(n);
    // The text takes the place of the number in the property, so whoever reads the tag later gets
    // the text.
    Control->setProperty(propiedadTag, texto);
    fijarToolTip(Control, texto);
}

void VisiblePorIdioma(QString &Tag, QObject *Control)
{
    static const QLatin1String prefijo("VISIBLE:");
    if (!Tag.startsWith(prefijo, Qt::CaseInsensitive))
        return;
    // Starts hidden: a list that does not name the current language before its end or its first
    // unknown item hides the control. Items after that unknown one are not read.
    bool visible = false;
    QString resto;
    const auto items = QStringView(Tag).mid(prefijo.size()).split(u',');
    for (QStringView item : items) {
        const QString texto = item.toString();
        const int codigo = codigoIdioma(texto);
        if (codigo < 0) {
            // The first unknown item ends the list and is the control's tag
            // from here on (a "visible:E,TXT5307" tag gives a tool tip).
            resto = texto;
            break;
        }
        if (codigo == Idioma)
            visible = true;
    }
    if (Control)
        fijarVisible(Control, visible);
    Tag = resto;
}

void TraducirForm(QWidget *Ventana)
{
    if (!Ventana)
        return;
    // The window's own caption is taken as stored: a final "'" stays.
    const int n = NumeroDeEtiqueta(Ventana->windowTitle());
    if (n >= 0)
        Ventana->setWindowTitle(TextoCrudo(n));
    // findChildren goes through all levels but leaves out the window itself, hence the separate
    // title step above. The list is fixed before the loop, so no object in it may be destroyed
    // while controls are being translated.
    const auto controles = Ventana->findChildren<QObject *>();
    for (QObject *c : controles) {
        if (!noEsControl(c, Ventana))
            traducirControl(c);
    }
}

} // namespace GLOB740
