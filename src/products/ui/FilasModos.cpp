/*
 * Builds the option grid in one pass: row 0 takes the three titles over columns 1 to 3, and each
 * later row takes a label in column 0 and its three buttons under those titles. Controls are
 * created on dialogo under numbered names and handed back through the caller's arrays, so titulos
 * needs room for three entries and the other arrays for filas entries.
 */
#include "FilasModos.h"

#include "Glob740Textos.h"
#include "Nombrados.h"
#include "TextoGirado.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using Nombrados::Control;

void FilasModos(QWidget *dialogo,
                QGridLayout *rejilla,
                int primerTitulo,
                const QString &nombreTitulo,
                TextoGirado **titulos,
                int primerTexto,
                const QString &nombreFila,
                QLabel **etiquetas,
                int filas,
                QRadioButton **op0,
                QRadioButton **op1,
                QRadioButton **op2)
{
    rejilla->setHorizontalSpacing(6);
    for (int m = 0; m < 3; ++m) {
        titulos[m] = Control<TextoGirado>(dialogo, u"%1_%2"_s.arg(nombreTitulo).arg(m));
        titulos[m]->setText(GLOB740::CargaTexto(primerTitulo + m));
        titulos[m]->setAngulo(90);
        titulos[m]->setAlignment(Qt::AlignLeft);
        rejilla->addWidget(titulos[m], 0, 1 + m, Qt::AlignHCenter | Qt::AlignBottom);
    }
    for (int i = 0; i < filas; ++i) {
        etiquetas[i] = Control<QLabel>(dialogo, u"%1_%2"_s.arg(nombreFila).arg(i));
        // The label gets a text key instead of loaded text, unlike the titles: primerTexto 5501
        // gives TXT5501 in row 0 and TXT5502 in row 1.
        etiquetas[i]->setText(u"TXT"_s + QString::number(primerTexto + i));
        rejilla->addWidget(etiquetas[i], 1 + i, 0);
        // One panel per row keeps its three buttons exclusive.
        auto *fila = new QButtonGroup(dialogo);
        op0[i] = Control<QRadioButton>(dialogo, u"op0_%1"_s.arg(i));
        op1[i] = Control<QRadioButton>(dialogo, u"op1_%1"_s.arg(i));
        op2[i] = Control<QRadioButton>(dialogo, u"op2_%1"_s.arg(i));
        int m = 0;
        // m moves on with each button, so op0, op1 and op2 land in columns 1, 2 and 3.
        for (QRadioButton *b : {op0[i], op1[i], op2[i]}) {
            fila->addButton(b);
            rejilla->addWidget(b, 1 + i, 1 + m++, Qt::AlignHCenter);
        }
    }
}
