/*
 * Lists the files of one folder under one of three views, and lets the view decide what each
 * button does. The state behind the list is m_carpeta and m_vista: the folder tree, setCarpeta and
 * CambiarVista change them, and RefrescarLista reads the folder again. Edit, run and delete take
 * their file from the selected row through RutaSeleccion, where an empty path means that there is
 * nothing to act on. Runs and schedule editing are handed to AutomaticosIf, whose Actual may give
 * null and is tested before each use.
 */
#include "BrwMac.h"

#include "AutomaticosIf.h"
#include "Dialogos.h"
#include "Edimacr.h"
#include "EntradasMenu.h"
#include "FicheroTexto.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Rutas.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Macros.h"
#include "Nombrados.h"
#include "RegisAUT.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VentanaPrincipal.h"
#include "VeoLog.h"
#include "WizMac.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

QPointer<BrwMac> BrwMac::s_instancia;

namespace {

// These values are also the indexes of the OpcViendo buttons and of the extensions in
// RutaDeNombre, so the three orders must change together.
constexpr int kVistaMacros = 0;
constexpr int kVistaCronos = 1;
constexpr int kVistaTrazas = 2;

// A file written from the browser; a failure shows the error's number.
bool escribir(const QString &ruta, const QString &texto)
{
    int error = 0;
    if (FicheroTexto::escribir(ruta, texto, error))
        return true;
    Dialogos::MsgBox(GLOB740::CargaTexto(10013) + Utiles::IntTexto(error), Dialogos::vbCritical);
    return false;
}

// 10792 with the file's name, as start-up shows it.
void avisoNoCargado(const QString &ruta)
{
    QString texto = GLOB740::CargaTexto(10792);
    Utiles::Reemplaza(u"#"_s, ruta, texto);
    Dialogos::MsgBox(texto, Dialogos::vbCritical + Dialogos::vbOKOnly);
}

void cerrarPrincipal()
{
    // Called after the scheduler has accepted a file; without a main window there is nothing to
    // close.
    if (QWidget *m = VentanaPrincipal::Existente())
        m->close();
}

} // namespace

BrwMac *BrwMac::Instancia()
{
    if (!s_instancia)
        s_instancia = new BrwMac;
    return s_instancia;
}

BrwMac *BrwMac::Existente()
{
    return s_instancia;
}

void BrwMac::Registrar()
{
    // The window is made when the entry is used, not when it is registered.
    EntradasMenu::Registrar(14, [](QWidget *Duenno) { Instancia()->Mostrar(Duenno); });
}

void BrwMac::Mostrar(QWidget *Duenno)
{
    Utiles::MostrarSobre(this, Duenno);
}

BrwMac::BrwMac(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"BrwMac"_s);
    // Closing deletes the window, which clears s_instancia when this is the default instance; the
    // next Instancia call then starts again on the home folder.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"TXT2300"_s);

    m_carpetas = new QFileSystemModel(this);
    m_carpetas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_carpetas->setRootPath(QDir::rootPath());
    Dirs = Control<QTreeView>(this, u"Dirs"_s);
    Dirs->setModel(m_carpetas);
    // Only column 0, the folder's name, stays visible.
    for (int c = 1; c < m_carpetas->columnCount(); ++c)
        Dirs->hideColumn(c);
    Dirs->header()->hide();

    ListArx = Control<QListWidget>(this, u"ListArx"_s);
    ListArx->setSelectionMode(QAbstractItemView::SingleSelection);
    ListArx->setAutoFillBackground(true);

    frmViendo = Control<QGroupBox>(this, u"frmViendo"_s, u"TXT2301"_s);
    auto *lv = new QVBoxLayout(frmViendo);
    for (int i = 0; i < 3; ++i) {
        // The index gives both name and caption: i = 2 makes OpcViendo_2 with TXT2304.
        auto *o =
            Control<QRadioButton>(frmViendo, u"OpcViendo_%1"_s.arg(i), u"TXT%1"_s.arg(2302 + i));
        OpcViendo[std::size_t(i)] = o;
        lv->addWidget(o);
        // The clicked signal comes from the user's clicks and not from setChecked, which is why
        // the constructor calls CambiarVista itself after checking the first button.
        connect(o, &QRadioButton::clicked, this, &BrwMac::CambiarVista);
    }

    PanelMando = Control<QFrame>(this, u"PanelMando"_s);
    Nuevo = Control<QPushButton>(PanelMando, u"Nuevo"_s, u"TXT2305"_s);
    editar = Control<QPushButton>(PanelMando, u"editar"_s, u"TXT2306"_s);
    Borrar = Control<QPushButton>(PanelMando, u"Borrar"_s, u"TXT2307"_s);
    Ejecuta = Control<QPushButton>(PanelMando, u"Ejecuta"_s, u"TXT2308"_s);
    Salir = Control<QPushButton>(PanelMando, u"Salir"_s, u"TXT0011"_s);
    Utiles::CancelarConEscape(Salir);
    auto *lm = new QVBoxLayout(PanelMando);
    for (QPushButton *b : {Nuevo, editar, Borrar, Ejecuta, Salir})
        lm->addWidget(b);
    lm->addStretch(1);

    Registrado = Control<QCheckBox>(this, u"Registrado"_s, u"TXT2309"_s);

    auto *listas = new QHBoxLayout;
    listas->addWidget(Dirs, 1);
    listas->addWidget(ListArx, 1);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(frmViendo);
    derecha->addWidget(PanelMando, 1);
    auto *arriba = new QHBoxLayout;
    arriba->addLayout(listas, 1);
    arriba->addLayout(derecha);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(arriba, 1);
    todo->addWidget(Registrado);

    // The selection model is created by setModel, so this connection has to come after it; a later
    // setModel would bring a new selection model without the connection.
    connect(
        Dirs->selectionModel(), &QItemSelectionModel::currentChanged, this, &BrwMac::Dirs_Change);
    connect(ListArx, &QListWidget::itemDoubleClicked, this, &BrwMac::EditarSeleccion);
    connect(editar, &QPushButton::clicked, this, &BrwMac::EditarSeleccion);
    connect(Nuevo, &QPushButton::clicked, this, &BrwMac::Nuevo_Click);
    connect(Ejecuta, &QPushButton::clicked, this, &BrwMac::Ejecuta_Click);
    connect(Borrar, &QPushButton::clicked, this, &BrwMac::Borrar_Click);
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);
    connect(Registrado, &QCheckBox::clicked, this, &BrwMac::Registrado_Click);

    GLOB740::TraducirForm(this);
    OpcViendo[kVistaMacros]->setChecked(true);
    CambiarVista();
    // CambiarVista above has already listed once, with no folder set; this call replaces that list
    // with the home folder's. No row is selected afterwards until the window becomes active.
    setCarpeta(GLOB740::DirTrabajo);
    PonerRegistrado();
}

BrwMac::~BrwMac()
{
    // The main window takes the focus back.
    if (QWidget *m = VentanaPrincipal::Existente())
        m->activateWindow();
}

void BrwMac::PonerRegistrado()
{
    m_cargando = true;
    // State 1 gives a checked box, 0 an unchecked one that can be clicked, and -1 an unchecked one
    // that is disabled.
    const int estado = RegisAUT::EstadoRegistro();
    Registrado->setChecked(estado == 1);
    // Another program's association is never touched from here.
    Registrado->setEnabled(estado != -1);
    m_cargando = false;
}

void BrwMac::changeEvent(QEvent *e)
{
    // The event comes both on gaining and on losing activation, so the window's state is tested
    // too. It also comes back here after a dialog closes, when the list may have been read again.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        SeleccionarPrimero();
    QWidget::changeEvent(e);
}

void BrwMac::SeleccionarPrimero()
{
    // A row that is already current is kept, so returning to the window does not move the user's
    // selection.
    if (ListArx->currentRow() < 0 && ListArx->count() > 0)
        ListArx->setCurrentRow(0);
}

// ---- Folders and files ------------------------------------------------------------

void BrwMac::setCarpeta(const QString &Carpeta)
{
    // The cleaned form, without a trailing "/" or "..", is the one that can be compared with the
    // model's paths in Dirs_Change.
    m_carpeta = QDir::cleanPath(Carpeta);
    const QModelIndex i = m_carpetas->index(m_carpeta);
    if (i.isValid() && Dirs->currentIndex() != i) {
        // With the selection model's signals blocked, Dirs_Change does not run for a move made by
        // code; the list is read once, at the end of this method.
        const QSignalBlocker b(Dirs->selectionModel());
        Dirs->setCurrentIndex(i);
        Dirs->scrollTo(i);
    }
    RefrescarLista();
}

void BrwMac::Dirs_Change()
{
    const QString ruta = m_carpetas->filePath(Dirs->currentIndex());
    // The path is empty when the tree has no current folder, and choosing the folder already
    // listed does not read it again.
    if (!ruta.isEmpty() && ruta != m_carpeta) {
        m_carpeta = ruta;
        RefrescarLista();
    }
}

void BrwMac::RefrescarLista()
{
    QStringList patrones;
    if (m_vista == kVistaMacros)
        patrones << u"*.AUT"_s;
    else if (m_vista == kVistaCronos)
        patrones << u"*.CRO"_s;
    else
        patrones << u"*.TZA"_s << u"*.TZC"_s;
    // Name filters match in any letter case: "diario.aut" is a macro too.
    const QStringList ficheros =
        QDir(m_carpeta).entryList(patrones, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Clearing also drops the current row, so a caller that wants a selection must set it after
    // the refresh, as CambiarVista and Borrar_Click do.
    ListArx->clear();
    ListArx->addItems(ficheros);
}

QString BrwMac::RutaSeleccion() const
{
    const QListWidgetItem *it = ListArx->currentItem();
    if (!it || ListArx->currentRow() < 0)
        return {};
    return GLOB740::RutaCompleta(it->text(), m_carpeta);
}

QString BrwMac::NombreProceso(const QString &Nombre) const
{
    QString n = Nombre;
    // An empty name stands for the selected file; with no selection it stays empty.
    if (n.isEmpty() && ListArx->currentItem())
        n = ListArx->currentItem()->text();
    return GLOB740::NombreSinExtension(n).toUpper();
}

QString BrwMac::RutaDeNombre(const QString &Nombre) const
{
    // A schedule is named by the user: a plain file name of the listed
    // folder, never a path out of it.
    if (GLOB740::RutaSalida(Nombre).isEmpty())
        return {};
    // The view picks the extension: with m_vista at 1, the name "noche" becomes "noche.CRO" before
    // it is joined to the listed folder.
    static const QString extensiones[] = {u".AUT"_s, u".CRO"_s, u".TZA"_s};
    return GLOB740::RutaCompleta(Nombre + extensiones[m_vista], m_carpeta);
}

// ---- Views --------------------------------------------------------------------------

void BrwMac::CambiarVista()
{
    // If no button is checked, m_vista keeps its value.
    for (int i = 0; i < 3; ++i)
        if (OpcViendo[std::size_t(i)]->isChecked())
            m_vista = i;
    const bool trazas = m_vista == kVistaTrazas;
    QPalette p = ListArx->palette();
    // The yellow background tells the trace view from the two views whose files can be created and
    // run.
    p.setColor(QPalette::Base, trazas ? QColor(Qt::yellow) : QColor(Qt::white));
    ListArx->setPalette(p);
    Registrado->setVisible(m_vista == kVistaMacros);
    Nuevo->setEnabled(!trazas);
    Ejecuta->setEnabled(!trazas);
    // Traces are always looked for in the home folder, so this view leaves the folder chosen
    // before. setCarpeta reads the list itself; the other views need the refresh because their
    // file patterns have changed.
    if (trazas)
        setCarpeta(GLOB740::DirTrabajo);
    else
        RefrescarLista();
    SeleccionarPrimero();
}

// ---- Editing ------------------------------------------------------------------------

void BrwMac::EditarSeleccion()
{
    const QString ruta = RutaSeleccion();
    if (ruta.isEmpty())
        return;
    switch (m_vista) {
    case kVistaMacros:
        EditarMacro(ruta);
        break;
    case kVistaCronos:
        EditarCron();
        break;
    default: {
        VeoLog visor(this);
        visor.ElNombre(ruta);
        visor.exec();
        // The viewer may have deleted the trace.
        RefrescarLista();
        break;
    }
    }
}

void BrwMac::EditarMacro(const QString &Ruta)
{
    QVariant tareas, horarios;
    // Nothing has been opened or written at this point, so a macro that cannot be loaded just ends
    // the edit.
    if (Ruta.isEmpty() || !Macros::CargarMacro(Ruta, tareas, horarios))
        return;
    Edimacr editor(this);
    // The tasks and schedules go in before exec, which returns when the editor closes; the edited
    // values are asked for only after that. When EdicionOK gives false the file is left as it was.
    editor.setLaMacro(tareas);
    editor.setElCron(horarios);
    editor.setWindowTitle(NombreProceso(Ruta));
    editor.exec();
    QVariant nuevas, nuevos;
    if (editor.EdicionOK(nuevas, nuevos))
        GrabarMacro(nuevas, nuevos, Ruta);
}

void BrwMac::EditarCron()
{
    const QString ruta = RutaSeleccion();
    AutomaticosIf *a = AutomaticosIf::Actual();
    QString texto;
    // The tests run from left to right, so the file is read only when a row is selected and the
    // schedule editor is there.
    if (ruta.isEmpty() || !a || !FicheroTexto::leer(ruta, texto))
        return;
    QString titulo = NombreProceso({});
    // The text goes back to the file it was read from; a title changed in the editor does not
    // rename it.
    if (a->EditarCron(texto, titulo))
        escribir(ruta, texto);
}

bool BrwMac::GrabarMacro(const QVariant &Tareas, const QVariant &Horarios, const QString &Ruta)
{
    return escribir(Ruta, Macros::TextoMacro(Tareas, Horarios));
}

void BrwMac::Nuevo_Click()
{
    if (m_vista == kVistaMacros) {
        QString ruta;
        // The wizard leaves the new macro's path in ruta, which is then opened in the editor. The
        // list is read afterwards so that the new file appears.
        if (WizMac::Hacerlo(ruta)) {
            EditarMacro(ruta);
            RefrescarLista();
        }
    } else if (m_vista == kVistaCronos) {
        AutomaticosIf *a = AutomaticosIf::Actual();
        QString texto;
        QString titulo;
        // Both strings go in empty for a new schedule; the editor fills in the text and the name
        // that RutaDeNombre turns into a path.
        if (a && a->EditarCron(texto, titulo)) {
            // A refused name gives an empty path, and seguir is then false before the file is
            // looked for or the question asked.
            const QString ruta = RutaDeNombre(titulo);
            // An existing schedule of that name is replaced only when the
            // user says so.
            const bool seguir = !ruta.isEmpty() &&
                                (!QFileInfo::exists(ruta) ||
                                 Dialogos::MsgBox(GLOB740::CargaTexto(10705),
                                                  Dialogos::vbOKCancel + Dialogos::vbExclamation) ==
                                     Dialogos::vbOK);
            if (seguir)
                escribir(ruta, texto);
        }
        RefrescarLista();
    }
}

// ---- Running, deleting --------------------------------------------------------------

void BrwMac::Ejecuta_Click()
{
    const QString ruta = RutaSeleccion();
    AutomaticosIf *a = AutomaticosIf::Actual();
    if (ruta.isEmpty() || m_vista == kVistaTrazas)
        return;
    if (m_vista == kVistaCronos) {
        // The main window is closed only when the scheduler took the file, so a failed start
        // leaves the program as it was.
        if (a && a->ActivarCron(ruta))
            cerrarPrincipal();
        return;
    }
    QVariant tareas, horarios;
    // Loading comes before the test for the runner, so an unreadable macro is reported even when
    // there is no runner.
    if (!Macros::CargarMacro(ruta, tareas, horarios)) {
        avisoNoCargado(ruta);
        return;
    }
    if (!a)
        return;
    // A macro that carries its own schedules is not run at once: its file goes to the scheduler,
    // as a ".CRO" file does. Without a list of schedules the tasks run now.
    if (horarios.typeId() == QMetaType::QVariantList) {
        if (a->ActivarCron(ruta))
            cerrarPrincipal();
        return;
    }
    a->MostrarAutomat(this);
    // The schedule path is empty because this run comes from a macro picked by hand; it goes by
    // the selected file's name.
    a->PROCESO(tareas, QString(), NombreProceso({}));
}

void BrwMac::Borrar_Click()
{
    const QString ruta = RutaSeleccion();
    if (ruta.isEmpty())
        return;
    const int texto = m_vista == kVistaTrazas ? 10161 : 10160;
    if (Dialogos::MsgBox(GLOB740::CargaTexto(texto),
                         Dialogos::vbOKCancel + Dialogos::vbExclamation) != Dialogos::vbOK)
        return;
    // The row is noted before the refresh, which clears the list and its current row.
    const int indice = ListArx->currentRow();
    QFile::remove(ruta);
    RefrescarLista();
    // The selection stays at the same position or falls back to the new last row. With 5 files,
    // deleting row 1 selects the file that moved up to 1; deleting row 4 leaves 4 files, so row 3
    // is selected.
    if (indice < ListArx->count())
        ListArx->setCurrentRow(indice);
    else if (ListArx->count() > 0)
        ListArx->setCurrentRow(ListArx->count() - 1);
}

void BrwMac::Registrado_Click()
{
    // Set while PonerRegistrado is changing the box, so that showing the state never registers or
    // removes anything.
    if (m_cargando)
        return;
    // The box has already changed when clicked arrives, so its value is what the user asks for:
    // checked registers, unchecked removes.
    const bool ok =
        Registrado->isChecked() ? RegisAUT::RegistrarAUT() : RegisAUT::BorrarRegistroAUT();
    // A change that did not take shows what is there now.
    if (!ok)
        PonerRegistrado();
}
