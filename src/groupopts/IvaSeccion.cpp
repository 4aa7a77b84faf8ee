/*
 * Loads one section with its departments and writes the edited rates and types back. The rates
 * pass through LeerTasas and TextoTasas as an array of five doubles, so a stored text with missing
 * or unreadable pieces is saved again as five numbers.
 */
#include "IvaSeccion.h"

#include "Glob740AjustesRutas.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QLocale>

#include <cmath>

namespace IvaSeccion {

namespace {

const QString kSep = QStringLiteral("@");

double LeerTasa(QString texto)
{
    texto = texto.trimmed().replace(u',', u'.');
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(texto, &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString TextoTasa(double v)
{
    // The two fixed decimals guarantee a point that stops the loop: "100.00" loses two zeros and
    // then the point, giving "100", and "10.50" gives "10.5".
    QString t = QString::number(std::round(v * 100) / 100, 'f', 2);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    // A rate such as -0.001 rounds to negative zero, whose text can come out as "-0".
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}

} // namespace

Tasas LeerTasas(const QString &ivas)
{
    Tasas t{};
    QString resto = ivas;
    for (double &v : t)
        v = LeerTasa(Utiles::TomaToken(resto, kSep));
    return t;
}

QString TextoTasas(const Tasas &tasas)
{
    QStringList piezas;
    for (double v : tasas)
        piezas << TextoTasa(v);
    return piezas.join(kSep);
}

bool Leer(int seccion, Seccion &s)
{
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    // The condition on nmsecc drops departments without a section row, so the left join works as
    // an inner one. Name and rates repeat on each row, and the first row is enough for them.
    Recordset rs = db.OpenRecordset(QStringLiteral("select * from depts left join seccs "
                                                   "on depts.seccion=seccs.nmsecc "
                                                   "where nmsecc=? order by depts.numdep"),
                                    {seccion});
    if (rs.Eof())
        return false;
    Seccion leida;
    leida.numero = seccion;
    leida.nombre = Utiles::VarTexto(rs[u"NOMSEC"]);
    leida.tasas = LeerTasas(Utiles::VarTexto(rs[u"IVAs"]));
    for (; !rs.Eof(); rs.MoveNext())
        leida.departamentos.push_back(
            {Utiles::VarEntero(rs[u"NUMDEP"]), Utiles::VarEntero(rs[u"IVA"])});
    s = std::move(leida);
    return true;
}

void Guardar(const Seccion &s)
{
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Transaccion t;
    db.Execute(QStringLiteral("update SECCS set IVAs=? where NMSECC=?"),
               {TextoTasas(s.tasas), s.numero});
    // Section and number together select the row, so a department moved to another section in the
    // meantime is not changed from here.
    for (const Departamento &d : s.departamentos)
        db.Execute(QStringLiteral("update DEPTS set IVA=? where SECCION=? and NUMDEP=?"),
                   {d.tipo, s.numero, d.numero});
    t.CommitTrans();
}

} // namespace IvaSeccion
