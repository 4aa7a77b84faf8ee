/*
 * Drives an import object from a dialog: choosing a file opens it, Haz starts the reading, and a
 * timer then runs it tick by tick while the event loop stays free for Alto. The state number held
 * by m_imp decides what the window shows and allows, and PonerEstado copies it to the controls
 * after each action. State 0 is the only one in which a file or folder can be chosen. Each way out
 * ends with the timer stopped and the import closed.
 */
#include "ImpPLU.h"

#include "BrowPLUs.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "RejillaEditable.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Maps an import state to its message number. The state indexes the table directly, so it must lie
// between 0 and 6, and a new state needs an entry here. States 2 and 3 share a text; state 4, for
// example, gives 10519.
int textoEstado(int estado)
{
    static constexpr int textos[] = {10516, 10524, 10518, 10518, 10519, 10520, 10521};
    return textos[estado];
}

} // namespace

ImpPLU::ImpPLU(QWidget *parent)
    : QDialog(parent)
    , Dirs(new QTreeView(this))
    , ListaFi(new QListView(this))
    , Frame1(new QGroupBox(u"TXT5501"_s, this))
    , BorrPrevio(new QRadioButton(u"TXT5502"_s, Frame1))
    , Acumular(new QRadioButton(u"TXT5503"_s, Frame1))
    , Haz(new QPushButton(u"TXT5506"_s, this))
    , Alto(new QPushButton(u"TXT5507"_s, this))
    , Salida(new QPushButton(u"TXT0011"_s, this))
    , mensaje(new QLabel(this))
    , Label2(new QLabel(u"TXT5504"_s, this))
    , Conta(new QLabel(this))
    , Label3(new QLabel(u"TXT5505"_s, this))
    , CodAct(new QLabel(this))
    , Dispa(new QTimer(this))
    , m_carpetas(new QFileSystemModel(this))
    , m_ficheros(new QFileSystemModel(this))
{
    setObjectName(u"ImpPLU"_s);
    setWindowTitle(u"TXT5500"_s);
    for (auto [w, n] :
         std::initializer_list<std::pair<QWidget *, QString>>{{Dirs, u"Dirs"_s},
                                                              {ListaFi, u"ListaFi"_s},
                                                              {Frame1, u"Frame1"_s},
                                                              {BorrPrevio, u"BorrPrevio"_s},
                                                              {Acumular, u"Acumular"_s},
                                                              {Haz, u"Haz"_s},
                                                              {Alto, u"Alto"_s},
                                                              {Salida, u"Salida"_s},
                                                              {mensaje, u"mensaje"_s},
                                                              {Label2, u"Label2"_s},
                                                              {Conta, u"Conta"_s},
                                                              {Label3, u"Label3"_s},
                                                              {CodAct, u"CodAct"_s}})
        w->setObjectName(n);
    Dispa->setObjectName(u"Dispa"_s);
    Dispa->setInterval(10);
    // Single shot, so a slow tick cannot be followed by another until Dispa_Timer has seen its
    // result and started the timer again.
    Dispa->setSingleShot(true);
    for (QPushButton *b : {Haz, Alto, Salida})
        b->setAutoDefault(false);

    // The folder view shows folders only; the file list the ".PLU" files
    // of the chosen folder, in any letter case.
    m_carpetas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_carpetas->setRootPath(QString());
    Dirs->setModel(m_carpetas);
    for (int c = 1; c < m_carpetas->columnCount(); ++c)
        Dirs->hideColumn(c);
    Dirs->header()->hide();
    m_ficheros->setFilter(QDir::Files);
    m_ficheros->setNameFilters({u"*.PLU"_s});
    // Files that do not match the name filter are hidden; by default the model would list them
    // greyed out.
    m_ficheros->setNameFilterDisables(false);
    ListaFi->setModel(m_ficheros);
    // Both views must have their models by now, because setCarpeta hands them indexes of those
    // models.
    setCarpeta(QDir::currentPath());

    auto *opciones = new QVBoxLayout(Frame1);
    opciones->addWidget(BorrPrevio);
    opciones->addWidget(Acumular);
    BorrPrevio->setChecked(true);
    auto *listas = new QHBoxLayout;
    listas->addWidget(Dirs, 1);
    listas->addWidget(ListaFi, 1);
    auto *cuentas = new QGridLayout;
    cuentas->addWidget(Label2, 0, 0);
    cuentas->addWidget(Conta, 0, 1);
    cuentas->addWidget(Label3, 1, 0);
    cuentas->addWidget(CodAct, 1, 1);
    cuentas->setColumnStretch(1, 1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(Haz);
    botones->addWidget(Alto);
    botones->addStretch();
    botones->addWidget(Salida);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(listas, 1);
    todo->addWidget(Frame1);
    todo->addWidget(mensaje);
    todo->addLayout(cuentas);
    todo->addLayout(botones);
    resize(560, 420);
    // Runs once the TXT captions are in place, and before PonerEstado writes texts that are
    // already loaded.
    GLOB740::TraducirForm(this);

    connect(Dirs, &QTreeView::clicked, this, [this](const QModelIndex &i) {
        setCarpeta(m_carpetas->filePath(i));
    });
    connect(ListaFi, &QListView::doubleClicked, this, &ImpPLU::ListaFi_Elegir);
    ListaFi->installEventFilter(this);
    // One connection covers both buttons, since choosing Acumular unchecks BorrPrevio and sends
    // false. It is made after the initial setChecked, so that first check does not reach m_imp.
    connect(
        BorrPrevio, &QRadioButton::toggled, this, [this](bool si) { m_imp.sobreescribir = si; });
    connect(Haz, &QPushButton::clicked, this, &ImpPLU::Haz_Click);
    connect(Alto, &QPushButton::clicked, this, &ImpPLU::Alto_Click);
    connect(Salida, &QPushButton::clicked, this, &ImpPLU::Salida_Click);
    connect(Dispa, &QTimer::timeout, this, &ImpPLU::Dispa_Timer);
    PonerEstado();
}

// After Salida_Click or closeEvent this is a second Cerrar on the same import, so Cerrar has to
// bear repeated calls.
ImpPLU::~ImpPLU()
{
    Dispa->stop();
    m_imp.Cerrar();
}

void ImpPLU::Registrar()
{
    BrowPLUs::RegistrarAccion(u"Import"_s, [](BrowPLUs &b) {
        // A row still being edited in the browser is saved, or dropped if it cannot be, so that no
        // pending edit is left when the import runs and the list is reloaded.
        if (!b.Grid->confirmarFila())
            b.Grid->cancelarFila();
        {
            // The inner block destroys the window, and so closes the import, before CargarLista
            // reads the PLUs again.
            ImpPLU w;
            w.exec();
        }
        b.CargarLista();
    });
}

QString ImpPLU::Carpeta() const
{
    return m_ficheros->rootPath();
}

// Moves both views together. setRootPath returns the index of the new folder, which the file list
// needs as its root; Carpeta later reads the folder back from that same model.
void ImpPLU::setCarpeta(const QString &carpeta)
{
    Dirs->setCurrentIndex(m_carpetas->index(carpeta));
    ListaFi->setRootIndex(m_ficheros->setRootPath(carpeta));
}

void ImpPLU::PonerEstado()
{
    const int s = m_imp.Estado();
    // A reading the database or the disk stopped says so, not that the file
    // has lines it does not recognise.
    mensaje->setText(s == 6 && !m_imp.Causa().isEmpty() ? m_imp.Causa()
                                                        : GLOB740::CargaTexto(textoEstado(s)));
    Conta->setText(s == 0 ? QString() : QString::number(m_imp.Procesados()));
    CodAct->setText(m_imp.Actual());
    // The lists are locked from the moment a file is open until the state is 0 again. Disabling
    // takes the focus away from the file list, so it is given back below, but only in a visible
    // window.
    Dirs->setEnabled(s == 0);
    ListaFi->setEnabled(s == 0);
    if (s == 0 && isVisible())
        ListaFi->setFocus();
}

// A call in any state but 0 is ignored, so an open or running import is never replaced by another
// file.
void ImpPLU::ElegirFichero(const QString &ruta)
{
    if (m_imp.Estado() != 0)
        return;
    m_imp.AbrirFichero(ruta);
    PonerEstado();
}

void ImpPLU::ListaFi_Elegir()
{
    const QModelIndex i = ListaFi->currentIndex();
    // With no current row an empty path is passed on, and PonerEstado shows whatever state
    // results.
    ElegirFichero(i.isValid() ? m_ficheros->filePath(i) : QString());
}

void ImpPLU::Haz_Click()
{
    // The timer starts only if the import accepts the order; otherwise just the display is
    // refreshed.
    if (m_imp.Haz())
        Dispa->start();
    PonerEstado();
}

// The timer is left alone here: a shot already pending still calls Tick, whose result decides
// whether the reading goes on.
void ImpPLU::Alto_Click()
{
    m_imp.Alto();
    PonerEstado();
}

void ImpPLU::Salida_Click()
{
    // Stopped before Cerrar so that no tick can reach a closed import.
    Dispa->stop();
    m_imp.Cerrar();
    accept();
}

void ImpPLU::Dispa_Timer()
{
    // Drops a pending shot when the method is called directly, so one call makes one step and the
    // timer is armed again only if Tick asks for more.
    Dispa->stop();
    if (m_imp.Tick())
        Dispa->start();
    PonerEstado();
}

// Escape works as Alto while a file is open and leaves the window only in state 0. Returning here
// keeps QDialog from rejecting the dialog on the first press.
void ImpPLU::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_imp.Estado() != 0)
            Alto_Click();
        else
            Salida_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ImpPLU::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListaFi && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        // Covers the main and the keypad Enter keys. The event is consumed, so neither the list
        // nor the dialog handles it as well.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ListaFi_Elegir();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ImpPLU::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // PonerEstado skipped the focus in the constructor, when the window was not yet visible.
    ListaFi->setFocus();
}

// Closing from the title bar does not pass through Salida_Click, so the same clean-up is done
// here.
void ImpPLU::closeEvent(QCloseEvent *event)
{
    Dispa->stop();
    m_imp.Cerrar();
    QDialog::closeEvent(event);
}
