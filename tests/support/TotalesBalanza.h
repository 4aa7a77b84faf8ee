#pragma once
// The sales totals a simulated KLD scale keeps, and its answers to the
// totals requests, each with a record of the request's own code:
//  830 PLU code (7): that PLU's totals (zeros when it sold nothing);
//  835 PLU code (7) and block (4): the next PLU with sales from that code,
//      or a record of code 0 when none follows;
//  850 (860 on VRN scales): the grand total;
//  800, 810, 840 number (2): that operator slot, department or hour;
//  820 slot (2) and hour (2): the next slot and hour with sales from those,
//      or a record of slot 0 when none follows.
// Negative fields are written as the scales do: the sign ahead of the digits.

#include "DispositivoSimulado.h"

#include <QByteArray>
#include <QMap>
#include <QPair>

class TotalesBalanza
{
public:
    struct Totales
    {
        qint64 imp = 0;
        qint64 pes = 0;
        qint32 con = 0;
        qint64 sco = 0;
        bool vacio() const { return imp == 0 && pes == 0 && con == 0 && sco == 0; }
    };

    explicit TotalesBalanza(DispositivoSimulado &equipo);

    QMap<qint32, Totales> plus;
    Totales granTotal;
    qint64 sco2 = 0; // second part of a VRN scale's second amount (granTotal.sco the first)
    QMap<int, Totales> operadores; // slot 1-20
    QMap<int, Totales> departamentos;
    QMap<int, Totales> horas;
    QMap<QPair<int, int>, Totales> operadorHora; // (slot, hour)

    // A signed field of width w.
    static QByteArray campo(qint64 v, int w);
    // The records as a scale writes them.
    static QByteArray registroPLU(qint32 codigo, const Totales &t);
    static QByteArray registroGranTotal(const Totales &t, qint64 sco2);
    static QByteArray registroOperador(int slot, const Totales &t);
    static QByteArray registroNumero(int n, const Totales &t);
    static QByteArray registroOperadorHora(int slot, int hora, const Totales &t);
};
