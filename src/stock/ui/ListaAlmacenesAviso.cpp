/*
 * Turns the text entries of a browser's warehouse list into a combo box that carries the codes,
 * and guards a confirmation so that it needs a chosen warehouse. Code 0 stands for no choice
 * throughout.
 */
#include "ListaAlmacenesAviso.h"

#include "Conversiones.h"
#include "Utiles.h"

#include "Dialogos.h"
#include "Glob740Textos.h"
#include "Nombrados.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace ListaAlmacenesAviso {

qint32 CodigoEntrada(const QString &entrada)
{
    QString resto = entrada;
    return qint32(
        Conversiones::RedondeoBancario(Conversiones::Val(Utiles::TomaToken(resto, u" "_s))));
}

void Llenar(QComboBox *lista, const QStringList &entradas, qint32 recordado)
{
    lista->clear();
    const int n = entradas.size();
    // The bound is exclusive: 6 entries give 4, so 0 to 3 are offered. With 3 there is a single
    // warehouse and nothing to choose, hence the disabled list.
    const int ultima = n < 4 ? std::min(n, 1) : n - 2;
    lista->setEnabled(n >= 4);
    int elegida = 0;
    for (int k = 0; k < ultima; ++k) {
        const qint32 cod = CodigoEntrada(entradas.at(k));
        if (cod == 0)
            continue;
        lista->addItem(entradas.at(k), cod);
        // The position in the box, not k, since skipped entries make the two differ.
        if (cod == recordado)
            elegida = lista->count() - 1;
    }
    // An empty box has no selection, so Elegido returns 0 and ok refuses.
    lista->setCurrentIndex(lista->count() > 0 ? elegida : -1);
}

qint32 Elegido(const QComboBox *lista)
{
    return lista->currentIndex() < 0 ? 0 : lista->currentData().toInt();
}

void Botones(QDialog *d,
             QBoxLayout *layout,
             QComboBox *lista,
             bool &aceptado,
             QPushButton *&ok,
             QPushButton *&no)
{
    ok = Nombrados::Control<QPushButton>(d, u"ok"_s, u"TXT0002"_s);
    ok->setDefault(true);
    no = Nombrados::Control<QPushButton>(d, u"no"_s, u"TXT0003"_s);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ok);
    b->addWidget(no);
    layout->addLayout(b);
    // aceptado is held by reference and must live as long as the dialog's buttons can be clicked.
    QObject::connect(ok, &QPushButton::clicked, d, [d, lista, &aceptado] {
        if (Elegido(lista) == 0) {
            Dialogos::MsgBox(GLOB740::CargaTexto(9505), Dialogos::vbCritical);
            return;
        }
        aceptado = true;
        d->accept();
    });
    QObject::connect(no, &QPushButton::clicked, d, [d, &aceptado] {
        aceptado = false;
        d->reject();
    });
}

} // namespace ListaAlmacenesAviso
