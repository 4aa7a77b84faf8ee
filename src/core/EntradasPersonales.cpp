/*
 * Each edit takes a copy of the whole list from the setting, changes it and stores it back through
 * Guardar, so a rejected position leaves the setting untouched. Ejecutar looks an entry up by
 * title and hands its file to the registered AutomaticosIf. Changes stay in memory here; saving
 * them is left to the caller.
 */
#include "EntradasPersonales.h"

#include "AutomaticosIf.h"
#include "Glob740AjustesVarios.h"
#include "Glob740Rutas.h"

#include <algorithm>

namespace EntradasPersonales {

QVariantList Lista()
{
    return GLOB740::MenuPersonal.typeId() == QMetaType::QVariantList
               ? GLOB740::MenuPersonal.toList()
               : QVariantList();
}

void Guardar(const QVariantList &lista)
{
    GLOB740::MenuPersonal = lista.isEmpty() ? QVariant() : QVariant(lista);
}

int Buscar(const QString &Titulo)
{
    const QVariantList lista = Lista();
    // An Empty element would read as an empty title, so without isValid a search for "" would stop
    // at it.
    for (qsizetype k = 0; k < lista.size(); ++k)
        if (lista[k].isValid() && lista[k].toStringList().value(0) == Titulo)
            return int(k);
    return -1;
}

void Insertar(int Posicion, const QString &Titulo, const QString &Fichero)
{
    QVariantList lista = Lista();
    const int p = std::clamp(Posicion, 0, int(lista.size()));
    lista.insert(p, QStringList{Titulo, Fichero});
    Guardar(lista);
}

void Modificar(int k, int p, const QString &Titulo, const QString &Fichero)
{
    QVariantList lista = Lista();
    const int n = int(lista.size());
    if (k < 0 || k >= n)
        return;
    lista[k] = QStringList{Titulo, Fichero};
    p = std::clamp(p, 0, n - 1);
    // At most one of the two loops runs: with k = 0 and p = 2, A B C becomes B A C, then B C A.
    for (; k < p; ++k)
        lista.swapItemsAt(k, k + 1);
    for (; k > p; --k)
        lista.swapItemsAt(k, k - 1);
    Guardar(lista);
}

void Eliminar(int k)
{
    QVariantList lista = Lista();
    if (k < 0 || k >= lista.size())
        return;
    lista.removeAt(k);
    Guardar(lista);
}

bool Ejecutar(const QString &Titulo, QWidget *Duenno)
{
    AutomaticosIf *a = AutomaticosIf::Actual();
    const int k = Buscar(Titulo);
    if (!a || k < 0)
        return false;
    const QString fichero = Lista()[k].toStringList().value(1);
    QVariant tareas;
    QVariant horarios;
    if (!a->CargarMacro(GLOB740::RutaCompleta(fichero + QStringLiteral(".AUT")), tareas, horarios))
        return a->ActivarCron(GLOB740::RutaCompleta(fichero + QStringLiteral(".CRO")));
    // What CargarMacro left in horarios decides: a list goes to the scheduler, anything else runs
    // tareas at once.
    if (horarios.typeId() == QMetaType::QVariantList)
        return a->ActivarCron(GLOB740::RutaCompleta(fichero + QStringLiteral(".AUT")));
    a->PROCESO(tareas, QString(), fichero);
    a->MostrarAutomat(Duenno);
    return false;
}

} // namespace EntradasPersonales
