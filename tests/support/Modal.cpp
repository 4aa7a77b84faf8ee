/*
 * Polls for a modal dialog with a self-deleting timer and runs the action on it once. Call it
 * before the dialog opens, since a modal exec() does not return until the dialog closes.
 */
#include "Modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>

void alAbrirse(std::function<void(QDialog *)> accion, int limiteMs)
{
    auto *sondeo = new QTimer;
    sondeo->setInterval(5);
    const QDeadlineTimer limite(limiteMs);
    QObject::connect(sondeo, &QTimer::timeout, sondeo, [sondeo, limite, accion, limiteMs] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d) {
            if (limite.hasExpired()) {
                ADD_FAILURE() << "no modal dialog appeared";
                sondeo->deleteLater();
            }
            return;
        }
        // Stopped before the action runs: if that spins an event loop, another tick would start
        // the action again.
        sondeo->stop();
        sondeo->deleteLater();
        // Becomes null if the dialog is destroyed before the later check.
        QPointer<QDialog> dialogo(d);
        accion(d);
        // Whatever the action did, the dialog must not stay open for ever.
        QTimer::singleShot(limiteMs, [dialogo] {
            if (dialogo && dialogo->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialogo->reject();
            }
        });
    });
    sondeo->start();
}
