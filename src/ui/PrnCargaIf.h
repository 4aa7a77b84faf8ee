#pragma once
// What a listing window tells the window that opened it: true when the
// listing loads, false when it unloads. The opener acts on it only while it
// is loaded itself.

class PrnCargaIf
{
public:
    virtual ~PrnCargaIf() = default;
    virtual void PrnCarga(bool abierto) = 0;
};
