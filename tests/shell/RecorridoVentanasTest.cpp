// Every window of the program, opened on the small screens it must work on,
// read as a user reads it: no raw "TXTnnnn" tag, no literal "&" of a
// mnemonic, no caption or column title wider than its room, no button that
// draws nothing, no glyph the font lacks, and the whole frame on the
// screen's free area. One walk collects every finding per window and prints
// them all.
//
// Run plainly, the test runs itself once more on a 1024x600 and on a
// 1366x768 screen (the offscreen platform makes them from a configuration
// file) and passes when both do.
#include "ArranqueCapturas.h"
#include "AsistenteGrupos.h"
#include "Automat.h"
#include "BaseHerramientas.h"
#include "BrowAlba.h"
#include "BrowGrupos.h"
#include "BrowInve.h"
#include "BrowOfer.h"
#include "BrowOper.h"
#include "BrowPLUs.h"
#include "BrowPedi.h"
#include "BrowTrans.h"
#include "BrwMac.h"
#include "CalcPre.h"
#include "CerrSes.h"
#include "CfgComm.h"
#include "CfgFastA.h"
#include "CfgFastPlu.h"
#include "ConfirSum.h"
#include "CopSec.h"
#include "CopiaMDB.h"
#include "Cronos.h"
#include "DatosCampo.h"
#include "Diagnostico.h"
#include "EdIvaSeccs.h"
#include "EdiCajas.h"
#include "EdiCampo.h"
#include "EdiCron.h"
#include "EdiEtqu.h"
#include "EdiGrupo.h"
#include "EdiParms.h"
#include "EdiTxtFi.h"
#include "Edimacr.h"
#include "EditAlm.h"
#include "EditIntv.h"
#include "ElemPerso.h"
#include "EnParMac.h"
#include "EntNmSc.h"
#include "EntNwAlb.h"
#include "EnterNom.h"
#include "EntradasMenu.h"
#include "Espere.h"
#include "FastAlta.h"
#include "FastModf.h"
#include "Filtro.h"
#include "FormDetalles.h"
#include "GestComm.h"
#include "GestOnLine.h"
#include "Glob740Ventanas.h"
#include "GrpDlg.h"
#include "Grupo.h"
#include "HerramientasPortal.h"
#include "ImpPLU.h"
#include "ImpTot.h"
#include "ImpUnaFila.h"
#include "InitAlm.h"
#include "Main740.h"
#include "Mainqtm.h"
#include "MsgBorrOf.h"
#include "NoStkBle.h"
#include "OpcionesGrupoUi.h"
#include "PortalCnf.h"
#include "PortalEnLinea.h"
#include "PrnAlm.h"
#include "PrnOfer.h"
#include "PrnPLU.h"
#include "Pts2Eur.h"
#include "RegistroVentanas.h"
#include "RxPLUDlg.h"
#include "SelOpe.h"
#include "StckCtrl.h"
#include "SysTray.h"
#include "Tec4TM.h"
#include "Tec740.h"
#include "Tec760.h"
#include "Tec795.h"
#include "TecPRX.h"
#include "TecVRN.h"
#include "TotalesComunicacion.h"
#include "TxPLUdlg.h"
#include "UtilesVentana.h"
#include "VeoLog.h"
#include "VerCols.h"
#include "VerFils.h"
#include "VerTkCerr.h"
#include "VerTot.h"
#include "VerTrAbi.h"
#include "VistaInforme.h"
#include "WizMac.h"
#include "XporTot.h"
#include "buscAlfa.h"
#include "gesBackup.h"
#include "gestcomm.h"
#include "unticket.h"
#include "xEditPLU.h"

#include "EditorGrupo.h"
#include "VentanasTeclado.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// Room a text may lack before it counts as cut: rounding of the metrics.
constexpr int kHolgura = 2;

bool pantallaConfigurada()
{
    return qEnvironmentVariable("QT_QPA_PLATFORM").contains(QLatin1String("configfile="));
}

// The text as shown: "&&" is one "&", a single "&" marks the mnemonic.
QString sinMnemonico(const QString &t)
{
    QString r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'&' && i + 1 < t.size()) {
            ++i;
        }
        r += t[i];
    }
    return r;
}

bool tieneMnemonico(const QString &t)
{
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (t[i] == u'&') {
            if (t[i + 1] != u'&')
                return true;
            ++i;
        }
    }
    return false;
}

int anchoTexto(const QFontMetrics &fm, const QString &t)
{
    int ancho = 0;
    for (const QString &linea : t.split(u'\n'))
        ancho = std::max(ancho, fm.horizontalAdvance(linea));
    return ancho;
}

// The characters of the text the widget's font has no glyph for.
QString sinGlifo(const QFontMetrics &fm, const QString &t)
{
    QString faltan;
    for (const char32_t c : t.toUcs4())
        if (c > u' ' && !fm.inFontUcs4(c))
            faltan += QString::fromUcs4(&c, 1);
    return faltan;
}

QString nombre(const QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
}

// What a user would find wrong in a window: one line per finding.
class Revision
{
public:
    explicit Revision(QWidget *v)
        : m_ventana(v)
    {}

    QStringList hallazgos()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        marco();
        texto(m_ventana, m_ventana->windowTitle(), QStringLiteral("caption"));
        revisarVisibles();
        // Each page of a tab control, as the user turns to it.
        for (QTabWidget *t : m_ventana->findChildren<QTabWidget *>()) {
            if (!t->isVisibleTo(m_ventana))
                continue;
            const int actual = t->currentIndex();
            for (int i = 0; i < t->count(); ++i)
                if (i != actual && t->isTabEnabled(i)) {
                    t->setCurrentIndex(i);
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                    revisarVisibles(t->widget(i));
                }
            t->setCurrentIndex(actual);
        }
        m_hallazgos.removeDuplicates();
        return m_hallazgos;
    }

private:
    void revisarVisibles(QWidget *dentro = nullptr)
    {
        QWidget *raiz = dentro ? dentro : m_ventana;
        for (QWidget *w : raiz->findChildren<QWidget *>())
            if (w->isVisibleTo(m_ventana) && !w->isWindow() && w->width() > 0) {
                control(w);
                encima(w);
            }
    }

    void fallo(const QWidget *w, const QString &que) { m_hallazgos << nombre(w) + u": "_s + que; }

    void texto(const QWidget *w, const QString &t, const QString &donde)
    {
        static const QRegularExpression etiqueta(QStringLiteral("TXT[0-9]+"));
        const QRegularExpressionMatch m = etiqueta.match(t);
        if (m.hasMatch())
            fallo(w, donde + u" shows the raw tag "_s + m.captured(0));
        const QString faltan = sinGlifo(w->fontMetrics(), sinMnemonico(t));
        if (!faltan.isEmpty())
            fallo(w, donde + u" \""_s + t + u"\" has characters the font lacks: "_s + faltan);
    }

    void ancho(const QWidget *w, const QString &t, int necesita, int tiene)
    {
        if (necesita > tiene + kHolgura)
            fallo(w, QStringLiteral("\"%1\" needs %2 px, has %3").arg(t).arg(necesita).arg(tiene));
    }

    // A caption and a control of the same panel must not cover each other.
    static bool esControl(const QWidget *w)
    {
        return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) ||
               qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w) ||
               qobject_cast<const QAbstractSpinBox *>(w) ||
               qobject_cast<const QAbstractItemView *>(w);
    }

    void encima(QWidget *w)
    {
        auto *l = qobject_cast<QLabel *>(w);
        if (!l || l->text().isEmpty() || !w->parentWidget() || w->parentWidget()->layout())
            return;
        const QRect texto = l->contentsRect().translated(l->pos());
        for (QObject *o : w->parentWidget()->children()) {
            auto *otro = qobject_cast<QWidget *>(o);
            if (!otro || otro == w || !otro->isVisibleTo(m_ventana) || !esControl(otro))
                continue;
            const QRect comun = texto.intersected(otro->geometry());
            if (comun.width() > 4 && comun.height() > 4)
                fallo(w, u"label \""_s + l->text() + u"\" lies under "_s + nombre(otro));
        }
    }

    void marco()
    {
        const QRect zona = m_ventana->screen()->availableGeometry();
        const QRect f = m_ventana->frameGeometry();
        if (!zona.contains(f))
            fallo(m_ventana,
                  QStringLiteral("frame %1,%2 %3x%4 outside the screen's free area %5x%6")
                      .arg(f.x())
                      .arg(f.y())
                      .arg(f.width())
                      .arg(f.height())
                      .arg(zona.width())
                      .arg(zona.height()));
        // The test platform draws no title bar: the frame the window system
        // will add is counted from the style, as the windows size by it.
        const QSize conMarco =
            m_ventana->geometry().marginsAdded(Utiles::MarcoVentana(m_ventana)).size();
        // The browsers that take the height above the main window's bottom
        // band take it frame and all.
        static const QStringList alAltoLibre{u"BrowAlba"_s,
                                             u"BrowTrans"_s,
                                             u"BrowPedi"_s,
                                             u"BrowInve"_s,
                                             u"StckCtrl"_s,
                                             u"BrowPLUs"_s};
        if (alAltoLibre.contains(m_ventana->objectName()) && conMarco.height() > GLOB740::AltoLibre)
            fallo(m_ventana,
                  QStringLiteral("%1 high with its title bar and borders, over the %2 above the "
                                 "main window's band")
                      .arg(conMarco.height())
                      .arg(GLOB740::AltoLibre));
        if (conMarco.width() > zona.width() || conMarco.height() > zona.height())
            fallo(m_ventana,
                  QStringLiteral("%1x%2 with its title bar and borders larger than the screen's "
                                 "free area %3x%4")
                      .arg(conMarco.width())
                      .arg(conMarco.height())
                      .arg(zona.width())
                      .arg(zona.height()));
    }

    void control(QWidget *w)
    {
        if (auto *l = qobject_cast<QLabel *>(w)) {
            etiqueta(l);
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            boton(b);
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            texto(g, g->title(), QStringLiteral("title"));
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                texto(c, c->itemText(i), QStringLiteral("item"));
        } else if (auto *h = qobject_cast<QHeaderView *>(w)) {
            cabecera(h);
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                texto(t, t->tabText(i), QStringLiteral("tab"));
        }
        if (!w->toolTip().isEmpty())
            texto(w, w->toolTip(), QStringLiteral("tool tip"));
    }

    void etiqueta(QLabel *l)
    {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return;
        texto(l, l->text(), QStringLiteral("label"));
        if (tieneMnemonico(l->text()) && !l->buddy())
            fallo(l, u"label \""_s + l->text() + u"\" shows its \"&\" (no buddy)"_s);
        if (l->wordWrap())
            return;
        const QString visto = l->buddy() ? sinMnemonico(l->text()) : l->text();
        const int margen = 2 * l->margin() + std::max(0, l->indent());
        ancho(l, visto, anchoTexto(l->fontMetrics(), visto), l->contentsRect().width() - margen);
    }

    void boton(QAbstractButton *b)
    {
        texto(b, b->text(), QStringLiteral("button"));
        // A push or tool button must draw something: a text, a picture, or
        // (a tool button) an arrow or its action's picture. A check box or
        // radio button without text still draws its indicator, and the
        // table's corner button is meant to be blank.
        auto *tb = qobject_cast<QToolButton *>(b);
        const bool dibuja = !b->text().isEmpty() || !b->icon().isNull() ||
                            (tb && tb->arrowType() != Qt::NoArrow) ||
                            (tb && tb->defaultAction() && !tb->defaultAction()->icon().isNull());
        if (!dibuja && (qobject_cast<QPushButton *>(b) || tb) &&
            !qobject_cast<QAbstractItemView *>(b->parentWidget()))
            fallo(b, QStringLiteral("button with neither text nor picture"));
        if (b->text().isEmpty())
            return;
        const QString visto = sinMnemonico(b->text());
        if (auto *p = qobject_cast<QPushButton *>(b)) {
            QStyleOptionButton opt;
            opt.initFrom(p);
            opt.features =
                p->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
            const QRect dentro = p->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, p);
            int necesita = anchoTexto(p->fontMetrics(), visto);
            if (!p->icon().isNull())
                necesita += p->iconSize().width() + 4;
            ancho(p, visto, necesita, dentro.width());
        } else if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b) ||
                   (tb && tb->toolButtonStyle() != Qt::ToolButtonIconOnly)) {
            ancho(b, visto, b->sizeHint().width(), b->width());
        }
    }

    void cabecera(QHeaderView *h)
    {
        QAbstractItemModel *m = h->model();
        if (!m)
            return;
        const int margen = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const int n = h->count();
        for (int i = 0; i < n; ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
                continue;
            const QString t = m->headerData(i, h->orientation()).toString();
            if (t.isEmpty())
                continue;
            texto(h, t, QStringLiteral("column title"));
            if (h->orientation() == Qt::Horizontal)
                ancho(h, t, anchoTexto(h->fontMetrics(), t) + margen, h->sectionSize(i));
        }
    }

    QWidget *m_ventana;
    QStringList m_hallazgos;
};

// Opens the windows and walks each one the first time it shows, whether it
// is modeless or modal (a modal one is walked from its own event loop and
// then closed).
class Recorrido : public QObject
{
public:
    Recorrido()
    {
        m_sondeo.setInterval(10);
        connect(&m_sondeo, &QTimer::timeout, this, &Recorrido::revisarNuevas);
    }

    // The top-level windows that were there before the walk are not walked.
    void ignorarPresentes()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            marcar(w);
    }

    void abrir(const QString &como, const std::function<void()> &abrirla)
    {
        m_como = como;
        m_sondeo.start();
        abrirla();
        QApplication::processEvents();
        revisarNuevas();
        m_sondeo.stop();
        cerrarNuevas();
    }

    QStringList informe() const { return m_informe; }
    int ventanas() const { return m_ventanas; }

private:
    // Seen once; a later window made at the same address is another one.
    void marcar(QWidget *w)
    {
        m_vistas.insert(w);
        connect(w, &QObject::destroyed, this, [this, w] { m_vistas.erase(w); });
    }

    void revisarNuevas()
    {
        // Closing a window may delete others of the list: held by pointers
        // that know it.
        QList<QPointer<QWidget>> ventanas;
        for (QWidget *w : QApplication::topLevelWidgets())
            ventanas << w;
        // A window owned by another is walked (and closed) first, as a user
        // leaves it before its owner.
        const auto hondura = [](const QWidget *w) {
            int n = 0;
            for (; w; w = w->parentWidget())
                ++n;
            return n;
        };
        std::stable_sort(ventanas.begin(), ventanas.end(), [&](const auto &a, const auto &b) {
            return hondura(a) > hondura(b);
        });
        for (const QPointer<QWidget> &w : std::as_const(ventanas)) {
            if (!w || !w->isVisible() || m_vistas.count(w) || qobject_cast<QMenu *>(w) ||
                w->windowType() == Qt::ToolTip)
                continue;
            marcar(w);
            m_abiertas << w;
            ++m_ventanas;
            if (qEnvironmentVariableIsSet("QT740_RECORRIDO_LISTA"))
                std::fprintf(stderr, "%s -> %s\n", qPrintable(m_como), qPrintable(nombre(w)));
            const QStringList h = Revision(w).hallazgos();
            for (const QString &linea : h)
                m_informe << m_como + u" -> "_s + nombre(w) + u" \""_s + w->windowTitle() +
                                 u"\": "_s + linea;
            escape(w);
            if (w && w == QApplication::activeModalWidget()) {
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
                else
                    w->close();
            }
        }
    }

    // A window with a cancelling or closing button closes with Esc, as the
    // button would.
    void escape(QWidget *w)
    {
        static const QRegularExpression cierre(
            QStringLiteral("^(cancel|cancelar|cancelo|salir|cerrar|terminar)$"),
            QRegularExpression::CaseInsensitiveOption);
        // Windows where Esc has a meaning of its own first: the note
        // browsers move to their exit button, the offers browser leaves Esc
        // to its grid while the grid has the focus, the runner stops the
        // running process, a keyboard editor cancels the key in edition.
        static const QStringList propia{u"BrowAlba"_s,
                                        u"BrowPedi"_s,
                                        u"BrowInve"_s,
                                        u"BrowTrans"_s,
                                        u"BrowOfer"_s,
                                        u"Automat"_s,
                                        u"Tec740"_s,
                                        u"TecPRX"_s,
                                        u"Tec795"_s,
                                        u"Tec760"_s,
                                        u"Tec4TM"_s,
                                        u"TecVRN"_s};
        if (propia.contains(w->objectName()))
            return;
        bool tiene = false;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            tiene |=
                b->isVisibleTo(w) && b->isEnabled() && cierre.match(b->objectName()).hasMatch();
        if (!tiene || !w->isVisible())
            return;
        QPointer<QWidget> v(w);
        w->activateWindow();
        // Keys reach the window the application holds active. A window owned
        // by the active one already counts as active to its QWindow, before
        // its own activation has come through: wait for the application's.
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 1000))
            return;
        QWidget *foco = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(foco, Qt::Key_Escape);
        QApplication::processEvents();
        if (v && v->isVisible())
            m_informe << m_como + u" -> "_s + nombre(w) + u" \""_s + w->windowTitle() +
                             u"\": Esc does not close it"_s;
    }

    void cerrarNuevas()
    {
        for (const QPointer<QWidget> &w : std::as_const(m_abiertas))
            if (w && w != Main740::Existente() && w != PortalCnf::Instancia())
                w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_abiertas.clear();
    }

    QTimer m_sondeo;
    QString m_como;
    std::set<const QWidget *> m_vistas;
    QList<QPointer<QWidget>> m_abiertas;
    QStringList m_informe;
    int m_ventanas = 0;
};

// The windows no menu entry or portal button opens directly: made as their
// openers make them.
using Fabrica = std::function<QWidget *()>;
template<class W> Fabrica nueva()
{
    return [] { return new W; };
}

// The diagnosis of a task, laid out for its code as the manager shows it.
QWidget *diagnostico(const QString &codigo)
{
    auto *d = new Diagnostico;
    d->setS(u"2"_s);
    d->setCod(codigo);
    return d;
}

// A window shown modally by a static opener: walked from its own loop.
Fabrica modal(std::function<void()> abrir)
{
    return [abrir]() -> QWidget * {
        abrir();
        return nullptr;
    };
}

QList<std::pair<QString, Fabrica>> otrasVentanas()
{
    return {
        {u"CopSec"_s, nueva<CopSec>()},
        {u"Espere"_s, nueva<Espere>()},
        {u"VeoLog"_s, nueva<VeoLog>()},
        {u"ElemPerso"_s, nueva<ElemPerso>()},
        {u"EnParMac"_s, nueva<EnParMac>()},
        {u"Cronos"_s, [] { return static_cast<QWidget *>(Cronos::Instancia()); }},
        {u"Edimacr"_s, nueva<Edimacr>()},
        {u"WizMac"_s, nueva<WizMac>()},
        {u"Automat"_s, [] { return static_cast<QWidget *>(Automat::Instancia()); }},
        {u"EdiCron"_s, nueva<EdiCron>()},
        {u"EdiTxtFi"_s, nueva<EdiTxtFi>()},
        {u"ConfirSum"_s, nueva<ConfirSum>()},
        {u"XporTot"_s, nueva<XporTot>()},
        {u"VerFils"_s, nueva<VerFils>()},
        {u"ImpUnaFila"_s, nueva<ImpUnaFila>()},
        {u"FormDetalles"_s, [] { return static_cast<QWidget *>(FormDetalles::Instancia()); }},
        {u"CerrSes"_s, [] { return static_cast<QWidget *>(CerrSes::Instancia()); }},
        {u"ImpTot"_s, nueva<ImpTot>()},
        {u"unticket"_s, nueva<unticket>()},
        {u"Filtro"_s, nueva<Filtro>()},
        {u"VerTkCerr"_s, [] { return static_cast<QWidget *>(VerTkCerr::Instancia()); }},
        {u"VerTrAbi"_s, [] { return static_cast<QWidget *>(VerTrAbi::Instancia()); }},
        {u"EdiParms"_s, nueva<EdiParms>()},
        {u"CfgFastPlu"_s, nueva<CfgFastPlu>()},
        {u"CfgFastA"_s, nueva<CfgFastA>()},
        {u"CalcPre"_s, [] { return static_cast<QWidget *>(CalcPre::Instancia()); }},
        {u"MsgBorrOf"_s, nueva<MsgBorrOf>()},
        {u"buscAlfa"_s, modal([] { buscAlfa::Seleccion(1, {}); })},
        {u"ImpPLU"_s, nueva<ImpPLU>()},
        {u"PrnPLU"_s, nueva<PrnPLU>()},
        {u"EntNmSc"_s, nueva<EntNmSc>()},
        {u"BrowOper"_s, nueva<BrowOper>()},
        {u"EdIvaSeccs"_s, nueva<EdIvaSeccs>()},
        {u"SelOpe"_s, nueva<SelOpe>()},
        {u"Diagnostico, done"_s, [] { return diagnostico(u"0"_s); }},
        {u"Diagnostico, failed"_s, [] { return diagnostico(u"4"_s); }},
        {u"TxPLUdlg"_s, nueva<TxPLUdlg>()},
        {u"RxPLUDlg"_s, nueva<RxPLUDlg>()},
        {u"GrpDlg"_s, nueva<GrpDlg>()},
        {u"EnterNom"_s, nueva<EnterNom>()},
        {u"EditAlm"_s, modal([] {
             std::unique_ptr<Almacen> a;
             EditAlm::Nuevo(nullptr, a);
         })},
        {u"EntNwAlb"_s, modal([] {
             qint32 num = 0, otro = 0;
             QDateTime fch;
             QString obs;
             EntNwAlb::DatosNwAlbaCpra(num, fch, otro, obs);
             EntNwAlb::DatosNwAlbaTraf(num, fch, otro, obs);
             EntNwAlb::DatosNwPedido(num, fch, otro, obs);
         })},
        {u"NoStkBle"_s, modal([] { NoStkBle::Decide(); })},
        {u"InitAlm"_s, modal([] { InitAlm::Confirma(u"Almacén"_s); })},
        {u"BrowPLUs"_s, [] { return static_cast<QWidget *>(BrowPLUs::Instancia()); }},
        {u"xEditPLU"_s,
         [] {
             xEditPLU::editar(Main740::Existente(), 1, {}, 0);
             return nullptr;
         }},
        {u"EdiGrupo"_s,
         [] { return dynamic_cast<QWidget *>(EditorGrupo::Crear(EditorGrupo::Clase::Balanzas)); }},
        {u"EdiGrupo, new group reached by TCP/IP"_s,
         [] {
             EditorGrupo *e = EditorGrupo::Crear(EditorGrupo::Clase::Balanzas);
             e->GrupoDefault();
             auto *w = dynamic_cast<QWidget *>(e);
             if (auto *tcp = w->findChild<QAction *>(u"MnTCPIP"_s))
                 tcp->trigger();
             e->ClearCambios();
             return w;
         }},
        {u"EdiCajas"_s,
         [] { return dynamic_cast<QWidget *>(EditorGrupo::Crear(EditorGrupo::Clase::Cajas)); }},
    };
}

class RecorridoVentanas : public BaseHerramientas
{
protected:
    void SetUp() override
    {
        if (!pantallaConfigurada())
            return;
        BaseHerramientas::SetUp();
        SysTray::fingirDisponible(true);
        // The font the program is read in on a Linux desktop.
        ASSERT_TRUE(QFontDatabase::families().contains(u"DejaVu Sans"_s))
            << "the walk measures in DejaVu Sans (Debian package fonts-dejavu-core)";
        m_fuente = QApplication::font();
        QApplication::setFont(QFont(u"DejaVu Sans"_s, 10));
        // Whatever a window asks on opening is answered as a closed dialog.
        Dialogos::instalarGuion(&Dialogos::sinEleccion);
    }
    void TearDown() override
    {
        if (!pantallaConfigurada())
            return;
        delete Main740::Existente();
        for (int i = 0; i <= 17; ++i)
            EntradasMenu::Registrar(i, {});
        SysTray::fingirDisponible(std::nullopt);
        QApplication::setFont(m_fuente);
        BaseHerramientas::TearDown();
    }
    QFont m_fuente;
};

} // namespace

TEST_F(RecorridoVentanas, EveryWindowReadsRightAndFitsTheScreen)
{
    if (!pantallaConfigurada()) {
        // Once on each screen, in a process of its own.
        for (const char *pantalla : {"1024x600", "1366x768"}) {
            QProcess p;
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            entorno.insert(u"QT_QPA_PLATFORM"_s,
                           u"offscreen:configfile=" QT740_TEST_DATA "/pantalla-"_s +
                               QLatin1String(pantalla) + u".json"_s);
            p.setProcessEnvironment(entorno);
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QCoreApplication::applicationFilePath(),
                    {u"--gtest_filter=RecorridoVentanas.*"_s});
            ASSERT_TRUE(p.waitForFinished(120000)) << pantalla;
            const QByteArray salida = p.readAll();
            EXPECT_EQ(p.exitCode(), 0) << "on " << pantalla << ":\n" << salida.toStdString();
        }
        return;
    }

    Programa::RegistrarVentanas();
    Main740 *m = Main740::Instancia();
    m->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));

    Recorrido r;
    r.ignorarPresentes();
    // The main window itself.
    QStringList informe = Revision(m).hallazgos();
    for (QString &linea : informe)
        linea.prepend(u"Main740 -> "_s);

    for (const EntradasMenu::Entrada &e : EntradasMenu::Entradas())
        if (e.accion == EntradasMenu::Accion::AbrirVentana && EntradasMenu::Registrada(e.Index))
            r.abrir(u"menu entry %1"_s.arg(e.Index), [&] { EntradasMenu::Abrir(e.Index, m); });

    PortalCnf *portal = PortalCnf::Instancia();
    for (int h : {HerramientasPortal::Backups,
                  HerramientasPortal::Copiar,
                  HerramientasPortal::qtm,
                  HerramientasPortal::Canales,
                  HerramientasPortal::Euros})
        r.abrir(u"portal button %1"_s.arg(h),
                [&] { HerramientasPortal::Registro().Abrir(h, portal); });

    for (const auto &[como, crear] : otrasVentanas())
        r.abrir(como, [&] {
            if (QWidget *w = crear())
                w->show();
        });
    // The group's option windows, opened from its editor's menus.
    for (const char *entrada : {"MnOper", "MnIVAs", "MnAvan"}) {
        r.abrir(u"group editor, "_s + QLatin1String(entrada), [&] {
            EditorGrupo *e = EditorGrupo::Crear(EditorGrupo::Clase::Balanzas);
            e->GrupoDefault();
            auto *editor = dynamic_cast<QWidget *>(e);
            editor->show();
            if (auto *a = editor->findChild<QAction *>(QLatin1String(entrada)))
                a->trigger();
        });
    }
    // The field dialog lays out the rows of each field kind.
    for (int tipo = 1; tipo <= 18; ++tipo)
        r.abrir(u"field dialog, kind %1"_s.arg(tipo), [&] {
            auto *d = new EdiCampo;
            d->setAttribute(Qt::WA_DeleteOnClose);
            QVariantList datos(Etiquetas::kNumDatos, 0);
            datos[Etiquetas::dTipo] = tipo;
            d->DatosCampo(true, std::nullopt, datos);
            d->show();
        });
    for (auto e : {VentanasTeclado::Editor::Tec740,
                   VentanasTeclado::Editor::TecPRX,
                   VentanasTeclado::Editor::Tec795,
                   VentanasTeclado::Editor::Tec760,
                   VentanasTeclado::Editor::Tec4TM,
                   VentanasTeclado::Editor::TecVRN})
        r.abrir(u"keyboard editor %1"_s.arg(int(e)), [&] {
            if (auto *w = dynamic_cast<QWidget *>(VentanasTeclado::Instancia(e)))
                w->show();
        });

    informe << r.informe();
    EXPECT_GT(r.ventanas(), 40);
    EXPECT_TRUE(informe.isEmpty())
        << informe.size() << " findings on " << m->screen()->size().width() << "x"
        << m->screen()->size().height() << ":\n"
        << informe.join(u'\n').toStdString();
}
