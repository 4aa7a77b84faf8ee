/*
 * Loads a delivery note, edits it and writes it back by two routes. Header setters go through
 * actualizar, a single update of ALBA_CAB, and change their member after it succeeds. Line methods
 * change m_lineas in memory, and UpdateLins later replaces the rows of ALBA_LIN with it. Cargar
 * has to come first, since it supplies the database handle and the note number that the statements
 * use.
 */
#include "Albaran.h"

#include "Conversiones.h"
#include "Glob740Moneda.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A sale type that keeps its quantity in units; every other in grams.
constexpr qint16 kPorUnidad = 2;

QDateTime fechaLeida(const QVariant &v)
{
    // A missing date becomes a real date value and not an invalid QDateTime.
    if (Conversiones::EsNulo(v) || Conversiones::EsVacio(v))
        return Conversiones::FechaSerial(0);
    return v.toDateTime();
}

qint32 entero(const QVariant &v)
{
    return qint32(Utiles::VarNumero(v));
}

// Sets the line's quantity where its sale type keeps it.
void ponerCantidad(LineaAlbaran &l, qint32 x)
{
    // The other field is set to 0, so after this call unids + peso is the quantity whatever the
    // sale type.
    l.unids = l.cada == kPorUnidad ? x : 0;
    l.peso = l.cada == kPorUnidad ? 0 : x;
}

} // namespace

bool Albaran::actualizar(const QString &asignaciones, const QVariantList &valores)
{
    if (!m_db.isOpen())
        return false;
    // Values are bound by position: they must follow the order of the placeholders in
    // asignaciones, and the note number goes last, for the where clause.
    QVariantList p = valores;
    p << m_numero;
    return m_db.Execute(u"update ALBA_CAB set "_s + asignaciones + u" where (NUMALB=?) "_s, p, 0) >
           0;
}

void Albaran::setFecha(const QDateTime &x)
{
    const QDateTime dia = Utiles::SoloFecha(x);
    if (actualizar(u"FECHA=?"_s, {dia}))
        m_fecha = dia;
}

void Albaran::setProveedor(qint32 x)
{
    // A supplier makes it a purchase note: the origin goes in the same write.
    const bool quitaOrigen = x >= 1 && m_origen >= 1;
    // With origin 3 in memory, supplier 7 writes PROVEE=7 and Origen=Null together; supplier 0
    // writes PROVEE alone and leaves the origin.
    if (!actualizar(quitaOrigen ? u"PROVEE=?, Origen=Null"_s : u"PROVEE=?"_s, {x}))
        return;
    if (quitaOrigen)
        m_origen = 0;
    m_proveedor = x;
}

void Albaran::setObservacion(const QString &x)
{
    // Bound, never spliced: a quote is stored as typed.
    if (actualizar(u"OBSERVA=?"_s, {x}))
        m_observacion = x;
}

void Albaran::setOrigen(qint32 x)
{
    const bool quitaProveedor = x >= 1 && m_proveedor >= 1;
    const QVariant valor = x > 0 ? QVariant(x) : QVariant();
    if (!actualizar(quitaProveedor ? u"Origen=?, PROVEE=Null"_s : u"Origen=?"_s, {valor}))
        return;
    if (quitaProveedor)
        m_proveedor = 0;
    // What a reload would read.
    m_origen = x > 0 ? x : 0;
}

void Albaran::setAlmacen(qint32 x)
{
    if (!m_db.isOpen())
        return;
    // Code 0 means no warehouse and needs no look-up; any other must exist in ALMACEN.
    if (x != 0) {
        Recordset rs = m_db.OpenRecordset(u"select CODALM from ALMACEN where CODALM=?"_s, {x});
        if (rs.Eof())
            return;
    }
    // Warehouse and application count go together in one write, and memory
    // keeps what was written.
    qint16 n = m_nStock;
    // A warehouse turns count 0 into 1 but leaves a count of 2 as it is; clearing the warehouse
    // turns 2 into 0.
    if (x != 0 && n == 0)
        n = 1;
    else if (x == 0 && n > 0)
        n = 0;
    if (actualizar(u"Almacen=?, stkADO=?"_s, {x != 0 ? QVariant(x) : QVariant(), n})) {
        m_almacen = x;
        m_nStock = n;
    }
}

bool Albaran::UpdateLins()
{
    if (!m_db.isOpen())
        return false;
    // Opened before the delete, so that any exit ahead of CommitTrans, by return or by exception,
    // brings the old lines back.
    Transaccion tr;
    m_db.Execute(u"delete from ALBA_LIN where NUMALB=?"_s, {m_numero});
    for (const LineaAlbaran &l : m_lineas) {
        bool ok = false;
        // The row takes the cost as a whole number. One that cannot be converted throws, which
        // also undoes the lines written so far.
        const qint32 coste = Conversiones::CLng(l.coste, &ok);
        if (!ok)
            throw ErrorVB(ErrorVB::Desbordamiento);
        if (m_db.Execute(u"insert into ALBA_LIN (NUMALB, SECCION, CODIGO, UNIDS, PESO, COSTE) "
                         "values (?, ?, ?, ?, ?, ?) "_s,
                         {m_numero, l.sec, l.cod, l.unids, l.peso, coste},
                         0) == 0)
            return false; // the scope rolls back
    }
    tr.CommitTrans();
    return true;
}

double Albaran::Total() const
{
    double t = 0;
    for (const LineaAlbaran &l : m_lineas) {
        // Each part is widened to double before adding, so the sum cannot overflow 32 bits. A cost
        // of 250 gives 250 x 3 = 750 for 3 units, and 250 x 1500 / 1000 = 375 for 1500 g of a
        // weighed line.
        const double v = l.coste * (double(l.unids) + double(l.peso));
        t += GLOB740::EsAPeso(l.cada) ? v / 1000.0 : v;
    }
    return t;
}

const LineaAlbaran *Albaran::LineaEn(qint16 i) const
{
    // Lines count from 1, the vector from 0. The pointer goes into m_lineas, so use it before
    // lines are added, removed or loaded again.
    return enRango(i) ? &m_lineas.at(i - 1) : nullptr;
}

QVariant Albaran::Linea(qint16 i) const
{
    const LineaAlbaran *l = LineaEn(i);
    if (!l)
        return Conversiones::Nulo();
    // Unlike the term in Total, the seventh value is not divided by 1000: cost 250 and 1500 g give
    // 375000 here.
    return QVariantList{l->sec,
                        l->cod,
                        l->nom,
                        l->unids,
                        l->peso,
                        l->coste,
                        l->coste * (double(l->unids) + double(l->peso)),
                        l->cada};
}

bool Albaran::BuscarPLU(qint32 sec, qint32 cod, QString &nom, qint16 &cada)
{
    if (!m_db.isOpen())
        return false;
    Recordset rs = m_db.OpenRecordset(
        u"select NOMPLU, CADA from PLUSES where (SECCION=?) and (CODPLU=?)"_s, {sec, cod});
    // When the product is not found, nom and cada keep what the caller had in them.
    if (rs.Eof())
        return false;
    nom = Utiles::VarTexto(rs[u"NOMPLU"].Value());
    cada = Utiles::VarEntero(rs[u"CADA"].Value());
    return true;
}

int Albaran::posicionDe(qint32 sec, qint32 cod) const
{
    for (int k = 0; k < m_lineas.size(); ++k)
        if (m_lineas.at(k).sec == sec && m_lineas.at(k).cod == cod)
            return k;
    return -1;
}

bool Albaran::NuevaLinea(qint32 sec, qint32 cod, qint32 can, double cos)
{
    // Line numbers and nLineas are qint16, so a note stops growing at 32767 lines.
    if (congelada() || m_lineas.size() >= std::numeric_limits<qint16>::max())
        return false;
    LineaAlbaran l;
    if (!BuscarPLU(sec, cod, l.nom, l.cada) || posicionDe(sec, cod) >= 0)
        return false;
    l.sec = sec;
    l.cod = cod;
    l.coste = cos;
    // Depends on l.cada, which BuscarPLU has filled in above.
    ponerCantidad(l, can);
    m_lineas.push_back(l);
    return true;
}

bool Albaran::EliminarLinea(qint16 i)
{
    if (congelada() || !enRango(i))
        return false;
    m_lineas.remove(i - 1);
    return true;
}

bool Albaran::SetPLU(qint16 i, qint32 sec, qint32 cod)
{
    if (congelada() || !enRango(i))
        return false;
    QString nom;
    qint16 cada = 0;
    if (!BuscarPLU(sec, cod, nom, cada))
        return false;
    const int otra = posicionDe(sec, cod);
    // Finding the product on line i itself is allowed; its name and sale type are then read again
    // from PLUSES.
    if (otra >= 0 && otra != i - 1)
        return false;
    LineaAlbaran &l = m_lineas[i - 1];
    l.sec = sec;
    l.cod = cod;
    l.nom = nom;
    if (cada != l.cada) {
        // Taken before ponerCantidad sets one of the two fields to 0.
        const qint32 q = l.unids + l.peso;
        l.cada = cada;
        ponerCantidad(l, q);
    }
    return true;
}

qint32 Albaran::Cantidad(qint16 i) const
{
    const LineaAlbaran *l = LineaEn(i);
    return l ? l->unids + l->peso : 0;
}

void Albaran::setCantidad(qint16 i, qint32 x)
{
    if (!congelada() && enRango(i))
        ponerCantidad(m_lineas[i - 1], x);
}

double Albaran::Coste(qint16 i) const
{
    const LineaAlbaran *l = LineaEn(i);
    return l ? l->coste : 0;
}

void Albaran::setCoste(qint16 i, double x)
{
    if (!congelada() && enRango(i))
        m_lineas[i - 1].coste = x;
}

bool Albaran::Cargar(const BaseDatos &db, qint32 num)
{
    m_db = db;
    Recordset rs = m_db.OpenRecordset(u"select * from ALBA_CAB where (NUMALB=?) "_s, {num});
    // For an unknown number only the handle has changed; the other fields keep their earlier
    // values.
    if (rs.Eof())
        return false;
    m_numero = entero(rs[u"NUMALB"].Value());
    m_proveedor = entero(rs[u"PROVEE"].Value());
    m_almacen = entero(rs[u"Almacen"].Value());
    m_origen = entero(rs[u"Origen"].Value());
    m_fecha = fechaLeida(rs[u"FECHA"].Value());
    m_observacion = Utiles::VarTexto(rs[u"OBSERVA"].Value());
    m_nStock = Utiles::VarEntero(rs[u"stkADO"].Value());
    rs.Close();
    // Selects by m_numero, so it has to follow the header fields.
    CargarLineas();
    return true;
}

void Albaran::CargarLineas()
{
    m_lineas.clear();
    // Every line of the note, also of a product no longer in PLUSES (name ""
    // and sale type 0): UpdateLins writes back exactly what was loaded.
    Recordset rs = m_db.OpenRecordset(u"select SECCION, CODIGO, NOMPLU, UNIDS, PESO, COSTE, CADA "
                                      "from QLINALB where NUMALB=? order by __fila__"_s,
                                      {m_numero});
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaAlbaran l;
        l.sec = entero(rs[u"SECCION"].Value());
        l.cod = entero(rs[u"CODIGO"].Value());
        l.nom = Utiles::VarTexto(rs[u"NOMPLU"].Value());
        // Both quantities are taken as stored, without ponerCantidad: a line of 5 units whose
        // product is gone has sale type 0, and would be turned into 5 g.
        l.unids = entero(rs[u"UNIDS"].Value());
        l.peso = entero(rs[u"PESO"].Value());
        l.coste = Utiles::VarNumero(rs[u"COSTE"].Value());
        l.cada = Utiles::VarEntero(rs[u"CADA"].Value());
        m_lineas.push_back(l);
    }
}
