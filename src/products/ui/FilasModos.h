#pragma once
// The grid of the fast-creation and fast-modification settings: three
// rotated column titles, then one row per field with its label and three
// exclusive option buttons (op0, op1, op2), one panel per row.

#include <QString>

class QGridLayout;
class QLabel;
class QRadioButton;
class QWidget;
class TextoGirado;

// Fills rejilla on dialogo: titles from string primerTitulo on (named
// nombreTitulo_0-2), rows of the labels from string primerTexto on (named
// nombreFila_i), filas rows; the arrays receive the controls.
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
                QRadioButton **op2);
