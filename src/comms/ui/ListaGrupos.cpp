/*
 * Builds the controls that the destination dialogs share, fills their group list from the query
 * for a task kind, and places a dialog beside the manager window. A dialog makes the frame first,
 * then has Cargar fill its list, and Codigos reads the codes back from that same list.
 * AlinearConGestor places the dialog at once and leaves a filter on it that places it again at
 * each show.
 */
#include "ListaGrupos.h"

#include "DBCombo.h"
#include "GruposTarea.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "gestcomm.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ListaGrupos {

Marco CrearMarco(QWidget *padre, const char *tagMarco, const char *tagTodas)
{
    Marco m;
    m.frmGpo =
        Nombrados::Control<QGroupBox>(padre, QStringLiteral("frmGpo"), QLatin1String(tagMarco));
    m.lstGpo = Nombrados::Control<DBCombo>(m.frmGpo, QStringLiteral("lstGpo"));
    m.lstGpo->setMinimumWidth(260);
    m.Todas =
        Nombrados::Control<QCheckBox>(m.frmGpo, QStringLiteral("Todas"), QLatin1String(tagTodas));
    auto *l = new QVBoxLayout(m.frmGpo);
    l->addWidget(m.lstGpo);
    l->addWidget(m.Todas);
    return m;
}

std::pair<QPushButton *, QPushButton *> CrearBotones(QWidget *padre)
{
    auto *acepto =
        Nombrados::Control<QPushButton>(padre, QStringLiteral("Acepto"), QStringLiteral("TXT0002"));
    auto *cancelo = Nombrados::Control<QPushButton>(
        padre, QStringLiteral("cancelo"), QStringLiteral("TXT0003"));
    // In a QDialog push buttons are auto-default, so Enter on a focused cancelo would press it;
    // this stops that.
    cancelo->setAutoDefault(false);
    return {acepto, cancelo};
}

void Cargar(DBCombo *lista, int tarea)
{
    lista->setRecordSource(GruposTarea::Consulta(tarea));
    lista->setBoundColumn(QStringLiteral("CODGPO"));
    lista->setListField(QStringLiteral("nom"));
    lista->Refresh();
    // An empty list has no first value, so the bound text is then left as it was.
    if (!lista->ValoresLigados().isEmpty())
        lista->setBoundText(Utiles::VarTexto(lista->ValoresLigados().first()));
}

QList<int> Codigos(const DBCombo *lista)
{
    QList<int> codigos;
    for (const QVariant &v : lista->ValoresLigados())
        codigos.append(v.toInt());
    return codigos;
}

namespace {

void alinear(QWidget *dialogo, const gestcomm *g)
{
    dialogo->ensurePolished();
    dialogo->adjustSize();
    const QRect m = g->frameGeometry();
    const QRect d = dialogo->frameGeometry();
    // With the manager at left 100 and 400 wide, a dialog 300 wide goes to x = 200. A dialog
    // taller than the manager starts at its top, since the offset never drops below 0.
    dialogo->move(m.left() + m.width() - d.width(),
                  m.top() + qMax(0, (m.height() - d.height()) / 2));
}

// The window's frame is known only once it is shown: the dialog is placed
// again then.
class AlMostrarse : public QObject
{
public:
    AlMostrarse(QWidget *dialogo, gestcomm *g)
        : QObject(dialogo)
        , m_gestor(g)
    {
        dialogo->installEventFilter(this);
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && m_gestor)
            alinear(static_cast<QWidget *>(objeto), m_gestor);
        // False lets the show event go on to the dialog.
        return false;
    }

private:
    QPointer<gestcomm> m_gestor;
};

} // namespace

void AlinearConGestor(QWidget *dialogo)
{
    gestcomm *g = gestcomm::Instancia();
    if (!g)
        return;
    alinear(dialogo, g);
    // The property marks a dialog that already has its filter, so repeated calls move it without
    // adding another.
    if (!dialogo->property("alineadoConGestor").toBool()) {
        dialogo->setProperty("alineadoConGestor", true);
        new AlMostrarse(dialogo, g);
    }
}

} // namespace ListaGrupos
