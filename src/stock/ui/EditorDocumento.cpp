/*
 * Keeps one document's lines in a grid window. LeerLineas fills the grid from the lines query and
 * leaves each line's row id as its row's data; RefrescarLinea later uses that id to read a single
 * line again. The grid is told to confirm its row before the lines are reloaded or printed and
 * before the window closes. m_columnas and m_numero are only read here, so they must be set before
 * RefrescarLinea and Imprimir_Click run. Database errors raised while reading are shown here and
 * go no further.
 */
#include "EditorDocumento.h"

#include "Conversiones.h"
#include "FormulasInforme.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Moneda.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

using namespace Qt::StringLiterals;

EditorDocumento::EditorDocumento(QWidget *opener)
    : QWidget(opener, Qt::Window)
    , m_opener(opener)
{
    // Closing the window also deletes it, so a plain pointer to it must not be used after the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    Grid = Nombrados::Control<RejillaStock>(this, u"Grid"_s);
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid->verticalHeader()->show();
}

QToolButton *EditorDocumento::Boton(QWidget *padre, const QString &nombre, int tip, int figura)
{
    auto *b = Nombrados::Control<QToolButton>(padre, nombre);
    // The tooltip is a text tag, not the text: tip 11 gives "TXT0011".
    b->setToolTip(u"TXT"_s + Utiles::PadCeros(tip, 4));
    b->setIcon(style()->standardIcon(QStyle::StandardPixmap(figura)));
    b->setAutoRaise(false);
    return b;
}

void EditorDocumento::FilaCabecera(QWidget *panel,
                                   std::initializer_list<QWidget *> izquierda,
                                   std::initializer_list<QWidget *> derecha)
{
    auto *fila = new QHBoxLayout(panel);
    for (QWidget *w : izquierda)
        fila->addWidget(w);
    fila->addStretch();
    for (QWidget *w : derecha)
        fila->addWidget(w);
}

QString EditorDocumento::TextoCoste(const QVariant &v, int)
{
    // A null cost gives an empty cell, so it can be told from a cost of zero.
    return v.isNull() ? QString()
                      : Conversiones::Format(v, GLOB740::MascaraMoneda(GLOB740::ixMonedaNativa));
}

void EditorDocumento::Cabecera(const CabeceraDocumento &cab,
                               QLabel *fecha,
                               QLabel *grupo,
                               QLabel *nombre)
{
    fecha->setText(Conversiones::Format(cab.Fecha, u"dd-mmm-yyyy"_s));
    grupo->setText(Utiles::PadCeros(Utiles::VarEntero(cab.Grupo), 4));
    nombre->setText(Utiles::VarTexto(cab.NOMGPO));
}

void EditorDocumento::Mostrar(float &left, float &top, QWidget *opener, CerrarHijoIf *padre)
{
    // A position of (0, 0) leaves the placing to the window system, and so does (-50, 40), whose
    // sum is below 0.
    if (left + top > 0)
        move(int(left), int(top));
    m_opener = opener;
    m_padre = padre;
    show();
}

QString EditorDocumento::TextoFactor()
{
    // QString::number writes a decimal point whatever the locale, so the text can stand inside an
    // SQL statement. Fifteen digits are as many as a double keeps reliably.
    return QString::number(GLOB740::FactorPrecio(GLOB740::ixMonedaNativa), 'g', 15);
}

bool EditorDocumento::LeerLineas(const QString &sql, const QVariantList &param)
{
    Grid->confirmarFila();
    // Rows and ids are gathered aside first: an error half-way through the reading leaves the grid
    // with its old lines.
    QList<QVariantList> filas;
    QVariantList ids;
    try {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        Recordset rs = db.OpenRecordset(sql, param);
        const int n = rs.FieldCount();
        while (!rs.Eof()) {
            QVariantList f;
            // The query's last column is the row id and is no cell: of 6 columns, 0 to 4 are shown
            // and 5 goes to ids.
            for (int i = 0; i < n - 1; ++i)
                f.append(rs.Fields(i).Value());
            filas.append(f);
            ids.append(rs.Fields(n - 1).Value());
            rs.MoveNext();
        }
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return false;
    }
    ModeloStock *m = Grid->modeloStock();
    m->setFilas(filas);
    for (int r = 0; r < ids.size(); ++r)
        m->setDato(r, ids[r]);
    // Leaves the last line current; with 3 lines that is model row 2.
    if (!filas.isEmpty())
        Grid->setCurrentIndex(m->index(int(filas.size()) - 1, 2));
    return true;
}

void EditorDocumento::RefrescarLinea(int r, const QString &consulta)
{
    ModeloStock *m = Grid->modeloStock();
    try {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        // The factor takes the place marker in m_columnas, and consulta joins the SQL as it
        // stands; only the row id is passed as a value.
        Recordset rs = db.OpenRecordset(u"SELECT "_s + m_columnas.arg(TextoFactor()) + u" FROM "_s +
                                            consulta + u" WHERE __fila__ = ?"_s,
                                        {m->dato(r)});
        // The line no longer exists: its row keeps what it showed.
        if (rs.Eof())
            return;
        QVariantList f;
        for (int i = 0; i < rs.FieldCount() - 1; ++i)
            f.append(rs.Fields(i).Value());
        m->setFila(r, f);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

void EditorDocumento::Imprimir_Click(const QString &plantilla,
                                     const QString &bloque,
                                     const QStringList &orden)
{
    Grid->confirmarFila();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A new report each time, so no sort field or formula of an earlier printout stays behind.
    rep = Informe::Listado(plantilla, windowTitle());
    for (int i = 0; i < orden.size(); ++i)
        rep.setSortFields(i, orden[i]);
    rep.setFormulas(0, u"NmP="_s + FormulasInforme::Str(m_numero));
    rep.setFormulas(1, Informe::FormulaNdec());
    // The printout's headings: a block of texts of its own.
    rep.Tag = bloque;
    rep.TextosInforme(2);
    QApplication::restoreOverrideCursor();
    rep.Action(1);
}

bool EditorDocumento::Escape()
{
    // The result tells keyPressEvent whether Esc was used; an override that returns false passes
    // the key on to QWidget.
    close();
    return true;
}

void EditorDocumento::keyPressEvent(QKeyEvent *e)
{
    // Salida is the cancel button only while the grid lacks the focus.
    if (e->key() == Qt::Key_Escape && !Grid->hasFocus() && !Grid->editando() && Escape())
        return;
    QWidget::keyPressEvent(e);
}

void EditorDocumento::closeEvent(QCloseEvent *e)
{
    // The row is confirmed while the window is still whole, and the parent is told last.
    Grid->confirmarFila();
    QWidget::closeEvent(e);
    if (m_padre)
        m_padre->cerrarHijo(this);
}

void EditorDocumento::resizeEvent(QResizeEvent *e)
{
    // The resize below brings a second event, which finds the width already right and stops there.
    // Only the height can change; an m_ancho of 0 switches the rule off.
    QWidget::resizeEvent(e);
    // The window keeps the width it had when it loaded.
    if (m_ancho > 0 && width() != m_ancho)
        resize(m_ancho, height());
}
