#pragma once
// What an opener of one-document editor windows implements: a closing
// editor tells it with cerrarHijo, passing itself, so the opener drops it
// from its list of open editors.

class QWidget;

class CerrarHijoIf
{
public:
    virtual ~CerrarHijoIf() = default;
    virtual void cerrarHijo(QWidget *hijo) = 0;
};
