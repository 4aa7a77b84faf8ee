/*
 * Turns the texts of the fast PLU entry into settings, checked values and finally database rows.
 * The settings are two lists inside GLOB740, read afresh on each call and written back whole, so
 * nothing is cached here. CodigoCompuesto is the one rule for codes: CodigoValido tests its result
 * and FilaNueva stores it. FilaNueva only converts, so the field checks belong before it; Alta
 * then writes the PLU and, through CrearStock, its stock rows.
 */
#include "AltaRapida.h"

#include "Conversiones.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Moneda.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QVariantList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace AltaRapida {

namespace {

// A setting that holds anything but a list counts as an empty one, so callers need only check the
// size.
QVariantList lista(const QVariant &v)
{
    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

// Accepts just 0 to 9, not the digits of other scripts, and refuses an empty text.
bool soloDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

std::array<int, NumCampos> Modos()
{
    const QVariantList l = lista(GLOB740::CamposAltaModo);
    std::array<int, NumCampos> m{};
    // Entries beyond the sixth are ignored, and places the list does not reach keep the zero they
    // were initialised with.
    for (int i = 0; i < NumCampos && i < l.size(); ++i)
        m[i] = Conversiones::CInt(l[i]);
    return m;
}

void PonerModos(const std::array<int, NumCampos> &modos)
{
    QVariantList l;
    for (int m : modos)
        l << m;
    GLOB740::CamposAltaModo = l;
}

int UnidadRecordada()
{
    const QVariantList l = lista(GLOB740::CamposAltaValor);
    // Nothing remembered (an empty value) is no choice either.
    if (l.isEmpty() || Utiles::VarTexto(l[0]).trimmed().isEmpty())
        return -1;
    bool ok = false;
    const double v = Conversiones::CDbl(l[0], &ok);
    // Only whole numbers from -1 to 2 pass: 1.5 fails the floor test and 3 the range, and both
    // give -1.
    if (!ok || v != std::floor(v) || v < -1 || v > 2)
        return -1;
    return int(v);
}

QString TextoRecordado(int i)
{
    const QVariantList l = lista(GLOB740::CamposAltaValor);
    // Place 0 is refused because it holds the unit, which UnidadRecordada reads.
    return i >= 1 && i < l.size() ? Utiles::VarTexto(l[i]) : QString();
}

void RecordarCampo(int i, const QVariant &valor)
{
    QVariantList l = lista(GLOB740::CamposAltaValor);
    // The list is completed before it is indexed: -1 for the unit if it was empty, then empty
    // texts up to six places. An i out of range stores no value but still saves the completed
    // list.
    if (l.isEmpty())
        l << -1;
    while (l.size() < NumCampos)
        l << QString();
    if (i >= 0 && i < NumCampos)
        l[i] = valor;
    GLOB740::CamposAltaValor = l;
}

int LargoTecleado(const QString &prefijo)
{
    // A prefix of two digits leaves 5 to type; one of seven or more leaves 0, never a negative
    // length.
    return qMax(0, LargoCodigo - int(prefijo.size()));
}

// With prefix 21, typing 345 gives 2100345, and passing 2100345 again returns it unchanged. With
// an empty prefix the number is filled to all seven digits.
std::optional<QString> CodigoCompuesto(const QString &prefijo, const QString &texto)
{
    if (!soloDigitos(texto))
        return std::nullopt;
    // A code already composed: leaving the field again must not put the
    // prefix in front a second time.
    if (texto.size() == LargoCodigo && texto.startsWith(prefijo))
        return texto;
    if (!prefijo.isEmpty() && !soloDigitos(prefijo))
        return std::nullopt;
    const int largo = LargoTecleado(prefijo);
    qsizetype i = 0;
    // Leading zeros do not count towards the length, so 000345 fits in five places. The loop stops
    // before the last digit, so a text of zeros keeps one.
    while (i < texto.size() - 1 && texto[i] == u'0')
        ++i;
    const QString cifras = texto.mid(i);
    if (largo == 0 || cifras.size() > largo)
        return std::nullopt;
    // At most seven digits get this far, so the conversion cannot overflow.
    return prefijo + Utiles::PadCeros(cifras.toLongLong(), largo);
}

bool CodigoValido(const QString &prefijo, const QString &texto)
{
    const std::optional<QString> c = CodigoCompuesto(prefijo, texto);
    // The test is on the number, so 0000002 is refused like 2.
    return c && c->toLongLong() > 2;
}

bool EsNumero(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return false;
    bool ok = false;
    Conversiones::CDbl(QVariant(texto), &ok);
    return ok;
}

bool FormatoValido(const QString &texto)
{
    const double v = Conversiones::Val(texto);
    return v > 0 && v < 21;
}

bool DeptoExiste(BaseDatos &Db, int seccion, const QString &depto)
{
    bool ok = false;
    const qint16 d = Conversiones::CInt(Conversiones::Val(depto), &ok);
    // A number that does not convert to 16 bits is answered as no department, without opening the
    // table.
    if (!ok)
        return false;
    Recordset rs = Db.OpenRecordset(u"DEPTS"_s);
    rs.setIndex(u"PrimaryKey"_s);
    rs.Seek(u"=", seccion, int(d));
    return !rs.NoMatch();
}

QString DosDigitos(const QString &texto)
{
    return Utiles::PadCeros(qint64(Conversiones::Val(texto)), 2);
}

// Returning the cell unchanged is not the same as returning none: a digit in a full cell or a
// second separator is still a taken key.
std::optional<QString> TeclaCelda(const QString &celda,
                                  bool iniciada,
                                  int tecla,
                                  QChar car,
                                  const QString &sep,
                                  bool conDecimales)
{
    // Delete and Backspace are recognised by key code, before the typed character is looked at.
    if (tecla == Qt::Key_Delete)
        return u"0"_s;
    if (tecla == Qt::Key_Backspace)
        return celda.isEmpty() ? celda : celda.left(celda.size() - 1);
    if (car >= u'0' && car <= u'9') {
        if (!iniciada)
            return QString(car);
        return celda.size() < LargoCelda ? celda + car : celda;
    }
    if (car == u'.' || car == u',') {
        // The separator is added to the content even in a cell not yet started, so 12 becomes 12
        // and the separator, while a digit would have replaced it.
        if (!sep.isEmpty() && !celda.contains(sep) && conDecimales && celda.size() < LargoCelda)
            return celda + sep;
        return celda;
    }
    return std::nullopt;
}

PLU FilaNueva(const Articulo &a, int numPrecios, int numTarifas)
{
    PLU p; // the defaults of a new PLU
    p.Seccion = a.seccion;
    const std::optional<QString> codigo = CodigoCompuesto(a.prefijo, a.codigo);
    // A code that cannot be composed falls back to the plain number in the text, so CodigoValido
    // has to be asked beforehand.
    p.CodPLU = codigo ? qint32(codigo->toLongLong()) : qint32(Conversiones::Val(a.codigo));
    p.NomPLU = a.nombre;
    for (int t = 0; t < qMin(numTarifas, PLU::NumTarifas); ++t)
        for (int pr = 0; pr < qMin(numPrecios, PLU::NumPrecios); ++pr) {
            const QString celda =
                t < a.precios.size() && pr < a.precios[t].size() ? a.precios[t][pr] : QString();
            // Mind the order: setPrecio takes price then tariff, while precios is indexed by
            // tariff first. Cells missing from the list are read as empty.
            p.setPrecio(pr, t, GLOB740::TextoAPrecio(celda, GLOB740::ixMonedaNativa));
        }
    p.Cada = a.unidad;
    p.Depto = int(Conversiones::Val(a.depto));
    p.Formato = int(Conversiones::Val(a.formato));
    p.PfxBar = a.barras;
    p.NumDias1 = int(Conversiones::Val(a.dias1));
    p.NumDias2 = int(Conversiones::Val(a.dias2));
    return p;
}

void Alta(BaseDatos &Db, const PLU &p)
{
    Transaccion t;
    Recordset rs = Db.OpenRecordset(u"PLUSES"_s);
    rs.AddNew();
    p.Escribir(rs);
    rs.Update();
    rs.Close();
    CrearStock(Db, p.Seccion, p.CodPLU);
    // Committing comes last, so an exception from the PLU or from a stock row leaves before it.
    t.CommitTrans();
}

// Adds one row for each row of ALMACEN, and none when that table is empty. It opens no transaction
// itself; Alta provides the one that ties these rows to the PLU.
void CrearStock(BaseDatos &Db, int seccion, qint32 codigo)
{
    Recordset alm = Db.OpenRecordset(u"ALMACEN"_s);
    Recordset movs = Db.OpenRecordset(u"MovsAlm"_s);
    for (; !alm.Eof(); alm.MoveNext()) {
        movs.AddNew();
        movs[u"CODALM"] = alm[u"CODALM"].Value();
        movs[u"SECCION"] = seccion;
        movs[u"CODIGO"] = codigo;
        for (const char16_t *c : {u"Inicial", u"Entrada", u"Compra", u"Salida", u"Venta", u"Merma"})
            movs[QStringView(c)] = 0;
        movs.Update();
    }
}

} // namespace AltaRapida
