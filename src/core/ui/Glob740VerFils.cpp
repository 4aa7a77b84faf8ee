/*
 * Keeps at most one window per kind and code in a browser's list. AbrirVerFils returns the live
 * window of a key, or has the registered maker build one and stores it.
 */
#include "Glob740VerFils.h"

#include "Registrado.h"

#include <QListWidget>

namespace GLOB740 {

namespace {
FabricaVerFils &fabrica()
{
    static Registrado<FabricaVerFils> f;
    return *f;
}
} // namespace

void RegistrarFabricaVerFils(FabricaVerFils f)
{
    fabrica() = std::move(f);
}

void NuevaListaFilas(ListaFilas &lista)
{
    lista.ventanas.clear();
}

QWidget *BuscarVerFils(const ListaFilas &lista, int tipo, qint32 codigo)
{
    // A missing key and a destroyed window both give null, so AbrirVerFils simply overwrites a
    // stale entry.
    return lista.ventanas.value(ClaveVerFils(tipo, codigo)).data();
}

QWidget *AbrirVerFils(ListaFilas &lista, int tipo, qint32 codigo)
{
    if (QWidget *w = BuscarVerFils(lista, tipo, codigo))
        return w;
    if (!fabrica())
        return nullptr;
    QWidget *w = fabrica()();
    lista.ventanas.insert(ClaveVerFils(tipo, codigo), w);
    return w;
}

void QuitarVerFils(ListaFilas &lista, int tipo, qint32 codigo)
{
    lista.ventanas.remove(ClaveVerFils(tipo, codigo));
}

void CerrarVerFils(ListaFilas &lista)
{
    const auto ventanas = lista.ventanas.values();
    // Emptied before any window closes, so code run by a close finds no entry; the loop works on
    // the copy.
    lista.ventanas.clear();
    for (const QPointer<QWidget> &w : ventanas)
        if (w) {
            w->close();
            // close() may already have destroyed the window; the QPointer is then null and the
            // delete does nothing.
            delete w.data();
        }
}

void CambiarSeleccion(QListWidget *lista, const QString &texto)
{
    if (!lista)
        return;
    if (QListWidgetItem *item = lista->currentItem(); item && item->isSelected())
        item->setText(texto);
}

} // namespace GLOB740
