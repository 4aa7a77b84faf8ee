#include "ListaAlmacenesAviso.h"

#include "Conversiones.h"
#include "Utiles.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace ListaAlmacenesAviso {

qint32 CodigoEntrada(const QString &entrada)
{
    QString resto = entrada;
    return qint32(Conversiones::RedondeoBancario(
        Conversiones::Val(Utiles::TomaToken(resto, u" "_s))));
}

void Llenar(QComboBox *lista, const QStringList &entradas, qint32 recordado)
{
    lista->clear();
    const int n = entradas.size();
    const int ultima = n < 4 ? std::min(n, 1) : n - 2;
    lista->setEnabled(n >= 4);
    int elegida = 0;
    for (int k = 0; k < ultima; ++k) {
        const qint32 cod = CodigoEntrada(entradas.at(k));
        if (cod == 0)
            continue;
        lista->addItem(entradas.at(k), cod);
        if (cod == recordado)
            elegida = lista->count() - 1;
    }
    lista->setCurrentIndex(lista->count() > 0 ? elegida : -1);
}

qint32 Elegido(const QComboBox *lista)
{
    return lista->currentIndex() < 0 ? 0 : lista->currentData().toInt();
}

} // namespace ListaAlmacenesAviso
