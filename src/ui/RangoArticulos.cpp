/*
 * Fills and reads the controls that an article listing window uses to pick a section, a department
 * and a range of articles. The functions keep no state: the caller passes in the connection,
 * recordsets and widgets, and AbrirTablas has to run before sections or departments are read. A
 * department entry carries its number only as leading text, written by LlenarDepartamentos and
 * read back by NumeroEntrada, so both must agree on the two blanks between number and name.
 */
#include "RangoArticulos.h"

#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "NavegadorRegistros.h"
#include "Utiles.h"
#include "db/BaseDatos.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace RangoArticulos {

void AbrirTablas(BaseDatos &db, Recordset &plus, NavegadorRegistros *secciones)
{
    try {
        db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        plus = db.OpenRecordset(u"PLUSES"_s);
        plus.setIndex(u"PrimaryKey"_s);
        Recordset s = db.OpenRecordset(u"SECCS"_s);
        s.setIndex(u"NMSECC"_s);
        // The navigator gets its recordset last and with the index already set, so an error in an
        // earlier step leaves it as it was.
        secciones->setRecordset(std::move(s));
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

// "05  Name" gives 5; text that does not start with a number, such as an all-departments entry in
// words, gives nothing.
std::optional<qint64> NumeroEntrada(const QString &entrada)
{
    QString t = entrada;
    const QString n = Utiles::TomaToken(t, u"  "_s).trimmed();
    bool ok = false;
    const qint64 v = n.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

void LlenarDepartamentos(
    BaseDatos &db, QComboBox *lista, int sec, const QString &todos, const QVariant &dep)
{
    lista->clear();
    try {
        Recordset rs = db.OpenRecordset(
            u"SELECT NUMDEP, NomDep FROM DEPTS WHERE SECCION = ? ORDER BY NUMDEP"_s, {sec});
        for (; !rs.Eof(); rs.MoveNext())
            lista->addItem(Utiles::PadCeros(rs[u"NUMDEP"].toInt(), 2) + u"  "_s +
                           Utiles::VarTexto(rs[u"NomDep"].Value()));
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    // A section with exactly one department gets no all-departments entry.
    if (lista->count() != 1)
        lista->addItem(todos);
    if (!dep.isValid() || dep.isNull()) {
        lista->setCurrentIndex(lista->count() - 1);
        return;
    }
    // The combo box selects the first entry added to an empty list by itself; clearing that leaves
    // nothing selected when dep is not in the list.
    lista->setCurrentIndex(-1);
    const qint64 buscado = dep.toLongLong();
    for (int i = 0; i < lista->count(); ++i)
        if (NumeroEntrada(lista->itemText(i)) == buscado) {
            lista->setCurrentIndex(i);
            return;
        }
}

QString TextoSeccion(Recordset &secciones)
{
    return Utiles::PadCeros(secciones[u"NMSECC"].toInt(), 3) + u"   "_s +
           Utiles::VarTexto(secciones[u"NOMSEC"].Value());
}

void AplicarOrden(
    bool porCodigo, QLineEdit *des, QLineEdit *has, QLineEdit *desdeStr, QLineEdit *hastaStr)
{
    for (QLineEdit *c : {des, has}) {
        c->setReadOnly(!porCodigo);
        c->setFocusPolicy(porCodigo ? Qt::StrongFocus : Qt::NoFocus);
        c->clear();
    }
    for (QLineEdit *c : {desdeStr, hastaStr}) {
        c->setReadOnly(porCodigo);
        c->setFocusPolicy(porCodigo ? Qt::NoFocus : Qt::StrongFocus);
        c->clear();
    }
}

// "42" becomes "0000042"; "12a", or a number too large for 64 bits, empties the box.
void CodigoDejado(QLineEdit *caja)
{
    bool ok = false;
    const QString t = caja->text().trimmed();
    const qint64 n = t.toLongLong(&ok);
    caja->setText(ok && !t.isEmpty() ? Utiles::PadCeros(n, 7) : QString());
}

std::optional<qint64> NumeroCaja(const QLineEdit *caja)
{
    bool ok = false;
    const qint64 n = caja->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

bool TeclaRechazada(QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const QString texto = static_cast<QKeyEvent *>(e)->text();
    // Keys without text, such as the arrows, are not refused. Backspace does carry one control
    // character, so FiltraNumero decides on it.
    if (texto.size() != 1)
        return false;
    int tecla = texto[0].unicode();
    return !Utiles::FiltraNumero(tecla);
}

int SeccionActual(NavegadorRegistros *secciones)
{
    return secciones->HayFila() ? secciones->recordset()[u"NMSECC"].toInt() : 0;
}

void IrASeccion(NavegadorRegistros *secciones, int ss)
{
    try {
        secciones->Seek({ss});
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

std::optional<int> SeccionMovida(NavegadorRegistros *secciones, QLineEdit *des, QLineEdit *has)
{
    // Without a row the function returns before the boxes are cleared, so they keep their text.
    if (!secciones->HayFila()) {
        secciones->setCaption(QString());
        return std::nullopt;
    }
    Recordset &rs = secciones->recordset();
    secciones->setCaption(TextoSeccion(rs));
    des->clear();
    has->clear();
    return rs[u"NMSECC"].toInt();
}

} // namespace RangoArticulos
