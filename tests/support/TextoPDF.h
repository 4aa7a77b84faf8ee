#pragma once
// The text of a PDF file as pdftotext -layout reads it (poppler-utils), so
// tests check what a report printed without a printer. Empty when the file
// cannot be read; the failure is added to the running test.

#include <QString>
#include <QStringList>

QString TextoPDF(const QString &ruta);
// The lines of such a text with their blanks folded, empty lines dropped,
// so a test compares what a line says, not where its columns fell.
QStringList LineasTexto(const QString &texto);
