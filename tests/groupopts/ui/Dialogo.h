#pragma once
// Drives a per-device window through its editar: the action runs once the
// modal window is up, from its own event loop. A window the action leaves
// open is cancelled after a bounded wait and the test fails.

#include "Balanza.h"
#include "DialogoDispositivo.h"
#include "Grupo.h"
#include "Registradora.h"
#include "Utiles.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <functional>

template<class D> bool editarCon(D &d, Grupo &g, int nb, std::function<void(D &)> accion)
{
    QTimer::singleShot(0, &d, [&d, accion] {
        QApplication::setActiveWindow(&d);
        accion(d);
    });
    QTimer::singleShot(5000, &d, [&d] {
        if (d.isVisible()) {
            ADD_FAILURE() << "the window stayed open";
            d.reject();
        }
    });
    return d.editar(QStringLiteral("GRUPO"), g, nb);
}

template<class T = QAbstractButton> T *hijo(QWidget &w, const QString &nombre)
{
    T *c = w.findChild<T *>(nombre);
    EXPECT_NE(c, nullptr) << nombre.toStdString();
    return c;
}

inline void pulsar(QWidget &w, const char *boton)
{
    hijo(w, QString::fromLatin1(boton))->click();
}

// A group of type tipo with n devices numbered 0 to n - 1: scales of model
// modelo, or cash registers for type 3.
inline void llenarGrupo(Grupo &g, int tipo, int n, int modelo = 1)
{
    g.tipo = qint16(tipo);
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<Dispositivo> d;
        if (tipo == 3)
            d = std::make_unique<Registradora>();
        else
            d = std::make_unique<Balanza>();
        d->Numero = i;
        d->setTipo(modelo);
        g.LasBalanzas.Add(std::move(d), Utiles::IntTexto(i));
    }
}

inline Dispositivo &dispositivo(Grupo &g, int nb)
{
    return *g.LasBalanzas.Item(Utiles::IntTexto(nb));
}
