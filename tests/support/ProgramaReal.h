#pragma once
// The real program started in folders of its own on the offscreen platform,
// for the tests that kill it (SIGKILL) at chosen moments and start it again.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ProgramaReal {

// How a run ended.
enum class Fin { PorSiMismo, Matado, SinTerminar };

// Starts one copy in each folder at once, with the same arguments, and
// kills each one at its moment (milliseconds after the starts; a copy that
// ended before is left as it ended). Every copy still running after
// limiteMs is killed too and counts as SinTerminar. While they run, every
// few milliseconds, alPaso is asked for each copy still running, with the
// time: true kills that copy at once.
QList<Fin> correr(const QString &programa,
                  const QStringList &carpetas,
                  const QStringList &argumentos,
                  const QList<int> &momentos,
                  int limiteMs = 30000,
                  const std::function<bool(int copia, qint64 ms)> &alPaso = {});

// Runs one copy in each folder to its end, at once.
QList<Fin> correr(const QString &programa,
                  const QStringList &carpetas,
                  const QStringList &argumentos,
                  int limiteMs = 30000);

} // namespace ProgramaReal
