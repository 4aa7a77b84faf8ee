/*
 * Converts a device's stored ticket header into lines and back, applying the same per-family
 * limits in both directions. leer takes the text apart piece by piece, and needs the size from
 * tamLeido before it can cut a line's text, because the capacity depends on the size. construir
 * applies line count and capacity again, so a Cabecera edited in between still gives a text of the
 * family's shape.
 */
#include "CabeceraTicket.h"

#include "Conversiones.h"
#include "Utiles.h"

#include <algorithm>

namespace CabeceraTicket {

namespace {

const QString kFinLinea = QStringLiteral("\r\n");
const QString kSeparador = QStringLiteral(":");

} // namespace

int numLineas(Familia f)
{
    return f == Familia::S4TM ? 5 : 6;
}

int capacidad(Familia f, int tam)
{
    switch (f) {
    case Familia::Soc:
        return tam >= 3 ? 21 : 27;
    case Familia::Vrn:
        return tam >= 2 ? 18 : 37;
    case Familia::S4TM:
        break;
    }
    return 26;
}

qint16 tamLeido(Familia f, const QString &campo)
{
    bool ok = false;
    const double v = Conversiones::CDbl(QVariant(campo), &ok);
    // This also covers Vrn: a field that is no number gives style 0, and only a real number can
    // end as style 3.
    if (!ok)
        return 0;
    switch (f) {
    case Familia::Soc: {
        const qint16 fuente = Conversiones::CInt(v, &ok);
        return ok && fuente >= 0 && fuente <= 4 ? fuente : 0;
    }
    case Familia::Vrn: {
        // A number too large for a style is still some other value: style 3.
        const qint16 estilo = Conversiones::CInt(v, &ok);
        return ok && estilo >= 0 && estilo <= 2 ? estilo : 3;
    }
    case Familia::S4TM:
        break;
    }
    return v == 1 ? 1 : 0;
}

qint16 tamSiguiente(Familia f, qint16 tam)
{
    switch (f) {
    case Familia::Soc:
        return tam >= 4 ? 0 : qint16(tam + 1);
    case Familia::Vrn:
        return tam >= 3 ? 0 : qint16(tam + 1);
    case Familia::S4TM:
        break;
    }
    return tam == 1 ? 0 : 1;
}

Cabecera leer(Familia f, const QString &texto)
{
    Cabecera c;
    QString resto = texto;
    for (int i = 0; i < numLineas(f); ++i) {
        QString linea = Utiles::TomaToken(resto, kFinLinea);
        if (Utiles::TomaToken(linea, kSeparador) == u"C")
            c.lineasArriba = i + 1;
        Linea l;
        l.tam = tamLeido(f, Utiles::TomaToken(linea, kSeparador));
        l.texto = linea.left(capacidad(f, l.tam));
        c.lineas.push_back(l);
    }
    return c;
}

QString construir(Familia f, const Cabecera &c)
{
    QString t;
    for (int i = 0; i < numLineas(f); ++i) {
        // A Cabecera with too few lines is filled up with default ones, which also keeps the index
        // inside the vector.
        const Linea l = i < int(c.lineas.size()) ? c.lineas[std::size_t(i)] : Linea{};
        t += i < c.lineasArriba ? u'C' : u'P';
        t += kSeparador + Utiles::IntTexto(l.tam) + kSeparador;
        // A 27-character Soc text whose size was stepped from 2 to 3 loses its last 6 characters
        // here.
        t += l.texto.left(capacidad(f, l.tam)) + kFinLinea;
    }
    return t;
}

} // namespace CabeceraTicket
