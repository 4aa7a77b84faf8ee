#pragma once
// Drives the program's own modal dialogs in tests: once the dialog is up
// (QApplication::activeModalWidget), the action runs on it, from the
// dialog's own event loop. Every wait is bounded; a dialog the action left
// open is rejected, so no test can hang on it.

#include <QDialog>

#include <functional>

void alAbrirse(std::function<void(QDialog *)> accion, int limiteMs = 5000);
