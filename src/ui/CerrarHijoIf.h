#pragma once
// An opener of document editors, told by each editor when it closes
// (cerrarHijo), and the header an opener hands an editor: the four values
// of the browser's row that the editor reads.

#include <QVariant>

class QWidget;

class CerrarHijoIf
{
public:
    virtual ~CerrarHijoIf() = default;
    // hijo is the editor window that is closing.
    virtual void cerrarHijo(QWidget *hijo) = 0;
};

// The browser's row of the document opened: its number (NUMINV, NUMPED or
// NUMALB), Fecha, Grupo and the group's name NOMGPO, each as stored.
struct CabeceraDocumento
{
    QVariant numero;
    QVariant Fecha;
    QVariant Grupo;
    QVariant NOMGPO;
};
