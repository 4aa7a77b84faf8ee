/*
 * Asks a yes or no question in a modal dialog with two buttons. Decide builds the dialog,
 * translates it, runs it and reads Aceptado once exec returns; Registrar offers the same question
 * through Dialogos.
 */
#include "NoStkBle.h"

#include "Dialogos.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

NoStkBle::NoStkBle(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"NoStkBle"_s);
    setModal(true);
    auto *l = new QVBoxLayout(this);
    for (const QString &t : {u"TXT8901"_s, u"TXT8902"_s, u"TXT8903"_s, u"TXT8904"_s})
        l->addWidget(new QLabel(t, this));
    Procesar = Nombrados::Control<QPushButton>(this, u"Procesar"_s, u"TXT8905"_s);
    Procesar->setDefault(true);
    Cancelar = Nombrados::Control<QPushButton>(this, u"Cancelar"_s, u"TXT8906"_s);
    auto *botones = new QHBoxLayout;
    botones->addWidget(Procesar);
    botones->addWidget(Cancelar);
    l->addLayout(botones);
    connect(Procesar, &QPushButton::clicked, this, [this] {
        Aceptado = true;
        done(Accepted);
    });
    connect(Cancelar, &QPushButton::clicked, this, [this] {
        Aceptado = false;
        done(Rejected);
    });
}

bool NoStkBle::Decide()
{
    NoStkBle d(QApplication::activeWindow());
    GLOB740::TraducirForm(&d);
    // Escape or the title bar's close button runs neither click handler, so the false set here
    // remains the answer.
    d.Aceptado = false;
    d.exec();
    return d.Aceptado;
}

void NoStkBle::Registrar()
{
    // The kind the period browser asks before applying such a period.
    Dialogos::registrar(u"NoStkBle.Decide"_s, [](const Dialogos::Peticion &) {
        // The contents of the request are not looked at, and the second part of the answer stays
        // empty.
        return Dialogos::Contestacion{Decide() ? Dialogos::vbOK : Dialogos::vbCancel, {}};
    });
}
