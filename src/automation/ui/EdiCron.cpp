/*
 * Edits a schedule as a list of text lines, of which one at a time is opened in the fields below.
 * ElTexto splits the text into m_lineas, whose indexes match the rows of ListaBat, and m_bloque,
 * which is left unedited; EdicionOK joins them again. Selecting a row loads the fields through
 * MostrarLinea, a change by the user enters edit mode through Cambio, and AplicarLinea writes the
 * fields back into the row. m_cargando marks changes made by the code itself, so that they neither
 * start an edit nor reload the fields.
 */
#include "EdiCron.h"

#include "FicheroTexto.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Macros.h"
#include "Utiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const QString kFin = QStringLiteral("\r\n");

QPushButton *boton(const char *nombre, const char *texto, QWidget *padre)
{
    auto *b = new QPushButton(QString::fromLatin1(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // A push button in a dialog is otherwise an auto-default one, and Enter in a field could press
    // it. Enter in txNombre is wired to AceptoNom_Click instead.
    b->setAutoDefault(false);
    return b;
}

} // namespace

EdiCron::EdiCron(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EdiCron"));
    auto *raiz = new QVBoxLayout(this);

    PanelNombre = new QFrame(this);
    PanelNombre->setObjectName(QStringLiteral("PanelNombre"));
    auto *nombre = new QHBoxLayout(PanelNombre);
    Label3 = new QLabel(QStringLiteral("TXT3414"), PanelNombre);
    Label3->setObjectName(QStringLiteral("Label3"));
    txNombre = new QLineEdit(PanelNombre);
    txNombre->setObjectName(QStringLiteral("txNombre"));
    // Keeps out characters that file names or paths give a meaning to. The dot is among them, so
    // no extension can be typed with the name.
    txNombre->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^:.\\\\/>=<*?\"|]*")), txNombre));
    AceptoNom = boton("AceptoNom", "TXT0002", PanelNombre);
    CanceloNom = boton("CanceloNom", "TXT0003", PanelNombre);
    nombre->addWidget(Label3);
    nombre->addWidget(txNombre, 1);
    nombre->addWidget(AceptoNom);
    nombre->addWidget(CanceloNom);
    raiz->addWidget(PanelNombre);

    PanelEditar = new QFrame(this);
    PanelEditar->setObjectName(QStringLiteral("PanelEditar"));
    auto *editar = new QVBoxLayout(PanelEditar);
    ListaBat = new QListWidget(PanelEditar);
    ListaBat->setObjectName(QStringLiteral("ListaBat"));
    ListaBat->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Lets eventFilter see the Insert and Delete keys before the list does.
    ListaBat->installEventFilter(this);
    editar->addWidget(ListaBat, 1);
    auto *campos = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("TXT3401"), PanelEditar);
    Label1->setObjectName(QStringLiteral("Label1"));
    Hora = new QTimeEdit(PanelEditar);
    Hora->setObjectName(QStringLiteral("Hora"));
    Hora->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    Label1->setBuddy(Hora);
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(Hora, 1, 0);
    for (int k = 0; k < 7; ++k) {
        auto *l =
            new QLabel(QStringLiteral("TXT%1").arg(3402 + k, 4, 10, QChar(u'0')), PanelEditar);
        l->setObjectName(QStringLiteral("LbDia_%1").arg(k));
        auto *c = new QCheckBox(PanelEditar);
        c->setObjectName(QStringLiteral("dia_%1").arg(k));
        l->setBuddy(c);
        LbDia << l;
        dia << c;
        campos->addWidget(l, 0, 1 + k);
        campos->addWidget(c, 1, 1 + k);
        connect(c, &QCheckBox::toggled, this, &EdiCron::Cambio);
    }
    Label2 = new QLabel(QStringLiteral("TXT3409"), PanelEditar);
    Label2->setObjectName(QStringLiteral("Label2"));
    NomMacro = new QComboBox(PanelEditar);
    NomMacro->setObjectName(QStringLiteral("NomMacro"));
    NomMacro->setEditable(true);
    Label2->setBuddy(NomMacro);
    campos->addWidget(Label2, 0, 8);
    campos->addWidget(NomMacro, 1, 8);
    Aplicar = boton("Aplicar", "TXT3413", PanelEditar);
    Desapli = boton("Desapli", "TXT0003", PanelEditar);
    campos->addWidget(Aplicar, 1, 9);
    campos->addWidget(Desapli, 1, 10);
    editar->addLayout(campos);
    auto *botones = new QHBoxLayout;
    insertlin = boton("insertlin", "TXT3410", PanelEditar);
    deletelin = boton("deletelin", "TXT3411", PanelEditar);
    Save = boton("Save", "TXT0012", PanelEditar);
    Abandon = boton("Abandon", "TXT0013", PanelEditar);
    botones->addWidget(insertlin);
    botones->addWidget(deletelin);
    botones->addStretch();
    botones->addWidget(Save);
    botones->addWidget(Abandon);
    editar->addLayout(botones);
    raiz->addWidget(PanelEditar, 1);

    connect(Hora, &QTimeEdit::timeChanged, this, &EdiCron::Cambio);
    connect(NomMacro, &QComboBox::editTextChanged, this, &EdiCron::Cambio);
    // RellenarLista moves the current row while it rebuilds the list, and a cleared list reports
    // row -1; neither may load the fields.
    connect(ListaBat, &QListWidget::currentRowChanged, this, [this](int i) {
        if (!m_cargando && i >= 0)
            MostrarLinea(m_lineas.value(i));
    });
    connect(Aplicar, &QPushButton::clicked, this, &EdiCron::AplicarLinea);
    connect(Desapli, &QPushButton::clicked, this, &EdiCron::Desapli_Click);
    connect(insertlin, &QPushButton::clicked, this, &EdiCron::InsertarLinea);
    connect(deletelin, &QPushButton::clicked, this, &EdiCron::BorrarLinea);
    connect(Save, &QPushButton::clicked, this, &EdiCron::Save_Click);
    connect(Abandon, &QPushButton::clicked, this, &EdiCron::Abandon_Click);
    connect(AceptoNom, &QPushButton::clicked, this, &EdiCron::AceptoNom_Click);
    connect(CanceloNom, &QPushButton::clicked, this, &EdiCron::CanceloNom_Click);
    connect(txNombre, &QLineEdit::returnPressed, this, &EdiCron::AceptoNom_Click);

    GLOB740::TraducirForm(this);
    m_aceptado = false;
    // The macros of the home folder, by name without extension.
    const QStringList ficheros =
        QDir(GLOB740::DirTrabajo)
            .entryList({QStringLiteral("*.AUT")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // The first item added to an empty editable combo box also becomes its text, which would reach
    // Cambio and open an edit nobody made.
    m_cargando = true;
    // The name ends at the first dot and is put in capitals: "copia.dia.AUT" is offered as
    // "COPIA".
    for (const QString &f : ficheros)
        NomMacro->addItem(f.section(u'.', 0, 0).toUpper());
    m_cargando = false;
    // With no text handed in yet, this leaves one empty line, so row 0 exists for the two calls
    // below.
    RellenarLista();
    ListaBat->setCurrentRow(0);
    MostrarLinea(m_lineas.value(0));
    ModoEdicion(false);
}

// Rebuilds the line from its three parts, time, days and macro, split at ";". A time that cannot
// be read becomes 00:00:00, missing days are passed on as empty words, and days beyond the seventh
// or parts beyond the third are dropped. Just the macro's name is put in capitals.
QString EdiCron::NormalizarLinea(const QString &Linea)
{
    if (Linea.isEmpty())
        return Linea;
    const QStringList campos = Linea.split(u';');
    const QDateTime hora = Macros::LeerFecha(campos.value(0).trimmed());
    const QStringList palabras = campos.value(1).split(u',');
    QStringList dias;
    for (int k = 0; k < 7; ++k)
        dias << Utiles::BoolTexto(Utiles::TextoBool(palabras.value(k).trimmed()));
    return (hora.isValid() ? hora.time() : QTime(0, 0)).toString(QStringLiteral("HH:mm:ss")) +
           u';' + dias.join(u',') + u';' + campos.value(2).toUpper();
}

void EdiCron::ElTexto(const QString &Texto)
{
    // Both parts are emptied first, so a second call replaces the earlier text instead of adding
    // to it.
    m_lineas.clear();
    m_bloque.clear();
    // The schedule's own task block (from its start marker on) is no
    // schedule line: it goes back as it came, its lines ended by CR LF.
    const QString marca = GLOB740::CargaTexto(10701);
    const QStringList lineas = FicheroTexto::partirLineas(Texto);
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (lineas[i].startsWith(marca)) {
            for (qsizetype j = i; j < lineas.size(); ++j)
                m_bloque += lineas[j] + kFin;
            break;
        }
        m_lineas << NormalizarLinea(lineas[i]);
    }
    RellenarLista();
    ListaBat->setCurrentRow(0);
    // Called directly because the row change reports nothing when row 0 is already current, as it
    // is after loading a text of a single empty line.
    MostrarLinea(m_lineas.value(0));
}

bool EdiCron::EdicionOK(QString &Texto) const
{
    QString t;
    for (const QString &l : m_lineas)
        t += l + kFin;
    // The text is filled in even when the user gave up; the caller has to look at the result
    // before using it.
    Texto = t + m_bloque;
    return m_aceptado;
}

void EdiCron::MostrarLinea(const QString &Linea)
{
    // Filling the fields fires the same signals as typing in them; the flag keeps Cambio from
    // taking that for an edit.
    m_cargando = true;
    const QStringList campos = Linea.split(u';');
    const QDateTime hora = Macros::LeerFecha(campos.value(0).trimmed());
    Hora->setTime(hora.isValid() ? hora.time() : QTime(0, 0));
    const QStringList palabras = campos.value(1).split(u',');
    for (int k = 0; k < 7; ++k) {
        const QString p = palabras.value(k).trimmed();
        // An empty or missing day counts as ticked, so an empty line opens with all seven days on.
        dia[k]->setChecked(p.isEmpty() || Utiles::TextoBool(p));
    }
    // Drops the combo box's selected entry before its text is set, so a name that is not in the
    // list can be shown.
    NomMacro->setCurrentIndex(-1);
    NomMacro->setEditText(campos.value(2));
    m_cargando = false;
}

// Writes the fields into m_lineas[Indice], or returns false and changes nothing when the name is
// blank or the index is outside the list. The list widget is not touched; AplicarLinea updates it.
bool EdiCron::ComponerLinea(int Indice)
{
    const QString nombre = NomMacro->currentText().trimmed();
    if (!Hora->time().isValid() || nombre.isEmpty() || Indice < 0 || Indice >= m_lineas.size())
        return false;
    QStringList dias;
    for (QCheckBox *c : std::as_const(dia))
        dias << Utiles::BoolTexto(c->isChecked());
    m_lineas[Indice] = Hora->time().toString(QStringLiteral("HH:mm:ss")) + u';' + dias.join(u',') +
                       u';' + nombre.toUpper();
    return true;
}

void EdiCron::RellenarLista()
{
    // The list always ends with an empty line, the place of a new one.
    if (m_lineas.isEmpty() || !m_lineas.last().isEmpty())
        m_lineas << QString();
    // The row is read before clear(), which loses it. It is kept if it still exists and otherwise
    // becomes the last one: from row 9, a new text of 4 lines leads to row 3.
    const int antes = ListaBat->currentRow();
    m_cargando = true;
    ListaBat->clear();
    ListaBat->addItems(m_lineas);
    ListaBat->setCurrentRow(antes >= 0 && antes < m_lineas.size() ? antes
                                                                  : int(m_lineas.size()) - 1);
    m_cargando = false;
}

// While a line is being edited the list is disabled, so the selected row stays the one the fields
// belong to. Focus can go back to the list only once it is enabled again.
void EdiCron::ModoEdicion(bool Si)
{
    m_editando = Si;
    ListaBat->setEnabled(!Si);
    Aplicar->setVisible(Si);
    Desapli->setVisible(Si);
    if (!Si)
        ListaBat->setFocus();
}

void EdiCron::Cambio()
{
    if (!m_cargando && !m_editando)
        ModoEdicion(true);
}

int EdiCron::seleccion() const
{
    return ListaBat->currentRow();
}

bool EdiCron::AplicarLinea()
{
    const int i = seleccion();
    if (!ComponerLinea(i)) {
        QApplication::beep();
        return false;
    }
    ListaBat->item(i)->setText(m_lineas[i]);
    // Filling the empty last line uses up the place for a new one; RellenarLista adds another and
    // stays on the same row.
    if (!m_lineas.last().isEmpty())
        RellenarLista();
    ModoEdicion(false);
    return true;
}

void EdiCron::Desapli_Click()
{
    ModoEdicion(false);
    // The fields are reloaded from the stored line, which an edit leaves untouched until it is
    // applied.
    MostrarLinea(m_lineas.value(seleccion()));
}

void EdiCron::InsertarLinea()
{
    const int i = std::max(seleccion(), 0);
    // The new line takes the selected index and pushes the old one down. RellenarLista keeps that
    // index, so the empty line ends up selected; its signals are held back, hence the direct
    // MostrarLinea.
    m_lineas.insert(i, QString());
    RellenarLista();
    MostrarLinea(m_lineas.value(seleccion()));
}

void EdiCron::BorrarLinea()
{
    const int i = seleccion();
    if (i < 0 || i >= m_lineas.size())
        return;
    // The following line moves up into this index and becomes the selected one. If the last empty
    // line was removed, RellenarLista puts one back.
    m_lineas.removeAt(i);
    RellenarLista();
    MostrarLinea(m_lineas.value(seleccion()));
}

void EdiCron::Save_Click()
{
    // A pending edit is applied first; if it is refused, the dialog stays open with the fields as
    // they are.
    if (m_editando && !AplicarLinea())
        return;
    m_aceptado = true;
    hide();
    done(QDialog::Accepted);
}

void EdiCron::Abandon_Click()
{
    if (m_editando)
        Desapli_Click();
    m_aceptado = false;
    done(QDialog::Rejected);
}

void EdiCron::AceptoNom_Click()
{
    const QString n = txNombre->text();
    if (n.isEmpty())
        return;
    // The caption carries the new schedule's name, and showEvent takes a window with a caption for
    // a named schedule.
    setWindowTitle(n);
    PanelNombre->hide();
    PanelEditar->show();
}

void EdiCron::CanceloNom_Click()
{
    m_aceptado = false;
    done(QDialog::Rejected);
}

// The caption chooses the panel: empty asks for a name, anything else goes straight to the lines.
// The caller must therefore set it before showing the dialog.
void EdiCron::showEvent(QShowEvent *event)
{
    const bool nuevo = windowTitle().isEmpty();
    PanelNombre->setVisible(nuevo);
    PanelEditar->setVisible(!nuevo);
    if (nuevo)
        txNombre->setFocus();
    QDialog::showEvent(event);
}

bool EdiCron::eventFilter(QObject *o, QEvent *e)
{
    if (o == ListaBat && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Delete) {
            BorrarLinea();
            // Returning true keeps the key from the list itself.
            return true;
        }
        if (k == Qt::Key_Insert) {
            InsertarLinea();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
