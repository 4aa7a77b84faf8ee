#pragma once
// The text of a PDF file as pdftotext -layout reads it (poppler-utils), so
// tests check what a report printed without a printer. Empty when the file
// cannot be read; the failure is added to the running test.

#include <QString>

QString TextoPDF(const QString &ruta);
