/*
 * Reads the label formats and narrows them to those that can share a scale. Only Leer uses the
 * database; JuegoEnUso and Elegibles work on the list and cells they are given, and the last
 * filled cell decides the text set.
 */
#include "FormatosEtiqueta.h"

#include "Glob740AjustesRutas.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <algorithm>

namespace FormatosEtiqueta {

namespace {

// The last cell that holds a format; null when none does.
const QString *ultimaAsignada(const QStringList &celdas)
{
    const auto it = std::find_if(
        celdas.crbegin(), celdas.crend(), [](const QString &c) { return !c.isEmpty(); });
    // The pointer refers into the caller's list and is good only while that list lives unchanged.
    return it == celdas.crend() ? nullptr : &*it;
}

} // namespace

std::vector<Formato> Leer()
{
    std::vector<Formato> lista;
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset rs = db.OpenRecordset(QStringLiteral("ETIQUETAS"));
    rs.setIndex(QStringLiteral("NUMETQ"));
    for (; !rs.Eof(); rs.MoveNext())
        lista.push_back({Utiles::VarTexto(rs[u"NUMETQ"]), Utiles::VarTexto(rs[u"SETTXT"])});
    rs.Close();
    db.Close();
    return lista;
}

QString JuegoEnUso(const QStringList &celdas, const std::vector<Formato> &lista)
{
    const QString *ultima = ultimaAsignada(celdas);
    if (!ultima)
        return {};
    for (const Formato &f : lista)
        if (f.numero == *ultima)
            return f.juego;
    return {};
}

QStringList Elegibles(const QStringList &celdas, const std::vector<Formato> &lista)
{
    // An empty juego cannot stand for "no cell filled": a last cell whose number is not listed
    // gives one too, and then only formats without a text set are offered.
    const bool todos = !ultimaAsignada(celdas);
    const QString juego = JuegoEnUso(celdas, lista);
    QStringList numeros;
    for (const Formato &f : lista)
        if (todos || f.juego == juego)
            numeros << f.numero;
    return numeros;
}

} // namespace FormatosEtiqueta
