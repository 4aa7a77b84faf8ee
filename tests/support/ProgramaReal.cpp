/*
 * Launches one process per folder, then polls them all from a single loop until each has a result.
 * The lists copias, fines, hecho and momentos share the index of the folder. The calling thread
 * blocks meanwhile, so each pass asks QProcess directly instead of relying on its signals.
 */
#include "ProgramaReal.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <memory>
#include <vector>

namespace ProgramaReal {

QList<Fin> correr(const QString &programa,
                  const QStringList &carpetas,
                  const QStringList &argumentos,
                  const QList<int> &momentos,
                  int limiteMs,
                  const std::function<bool(int copia, qint64 ms)> &alPaso)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::vector<std::unique_ptr<QProcess>> copias;
    QList<Fin> fines;
    QElapsedTimer reloj;
    // The clock starts before the first launch, so time spent starting the copies counts towards
    // momentos and limiteMs.
    reloj.start();
    for (const QString &carpeta : carpetas) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(carpeta);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(programa, argumentos);
        copias.push_back(std::move(p));
        fines << Fin::SinTerminar;
    }
    for (auto &p : copias)
        p->waitForStarted(10000);
    QList<bool> hecho(copias.size(), false);
    for (;;) {
        bool quedan = false;
        for (qsizetype i = 0; i < qsizetype(copias.size()); ++i) {
            if (hecho[i])
                continue;
            QProcess &p = *copias[size_t(i)];
            // With no event loop running here, waitForFinished(0) is what lets QProcess notice an
            // exit, without waiting for one.
            if (p.state() == QProcess::NotRunning || p.waitForFinished(0)) {
                fines[i] = p.exitStatus() == QProcess::NormalExit ? Fin::PorSiMismo : Fin::Matado;
                hecho[i] = true;
                continue;
            }
            // momentos may be shorter than carpetas: with {50} and two folders, copy 0 is killed
            // on the first pass at or after 50 ms, while copy 1 depends on alPaso and the limit.
            // alPaso is not asked once the moment has come.
            const bool aMatar = (i < momentos.size() && reloj.elapsed() >= momentos[i]) ||
                                (alPaso && alPaso(int(i), reloj.elapsed()));
            if (aMatar || reloj.elapsed() >= limiteMs) {
                p.kill();
                p.waitForFinished(5000);
                // When a kill moment and the limit fall in the same pass, the moment wins and the
                // run counts as Matado.
                fines[i] = aMatar ? Fin::Matado : Fin::SinTerminar;
                hecho[i] = true;
                continue;
            }
            quedan = true;
        }
        if (!quedan)
            break;
        // The copies run on their own; a short step keeps the kill moments.
        QThread::msleep(2);
    }
    return fines;
}

QList<Fin> correr(const QString &programa,
                  const QStringList &carpetas,
                  const QStringList &argumentos,
                  int limiteMs)
{
    // Without moments or alPaso, the time limit is the one reason left to kill a copy.
    return correr(programa, carpetas, argumentos, {}, limiteMs);
}

} // namespace ProgramaReal
