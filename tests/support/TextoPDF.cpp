/*
 * Runs pdftotext as a child process, taking the text from its standard output, and offers a helper
 * that reduces such text to comparable lines.
 */
#include "TextoPDF.h"

#include <gtest/gtest.h>

#include <QProcess>

QString TextoPDF(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"),
             QStringLiteral("-enc"),
             QStringLiteral("UTF-8"),
             ruta,
             QStringLiteral("-")});
    // waitForFinished is also false when the tool cannot start; the exit code means something only
    // after a normal exit.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << ruta.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList LineasTexto(const QString &texto)
{
    QStringList r;
    for (QString l : texto.split(u'\n')) {
        // "  Total   12 " becomes "Total 12", and a line of blanks becomes empty.
        l = l.simplified();
        if (!l.isEmpty())
            r << l;
    }
    return r;
}
