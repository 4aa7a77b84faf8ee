/*
 * Converts advertising messages between CR LF lines and fixed-width display text, relates step
 * time to speed and turns the preview's picture edges. Nothing is kept between calls.
 */
#include "Publicidad.h"

#include "Conversiones.h"
#include "Glob740Comm.h"
#include "Utiles.h"

#include <algorithm>

namespace Publicidad {

namespace {

const QString kFinLinea = QStringLiteral("\r\n");

// VB's Trim: blanks only, not tabs or other white space.
QString sinBlancos(const QString &s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

int cociente(int n)
{
    // Zero and negative input skip the division, and the callers' clamp raises the 0 to 1. For 40,
    // 2.5 rounds to 2; for 8, 12.5 rounds to 12.
    return n > 0 ? int(Conversiones::RedondeoBancario(100.0 / n)) : 0;
}

} // namespace

QString TextoLineas(const QString &lineas)
{
    QString resto = lineas;
    QString t;
    while (!resto.isEmpty())
        t += Utiles::RellenaDer(Utiles::TomaToken(resto, kFinLinea), AnchoVisor);
    return t;
}

QString PartirEnLineas(const QString &texto)
{
    QString t;
    // A text of 45 characters gives pieces starting at 0, 20 and 40, the last with 5 characters.
    for (qsizetype i = 0; i < texto.size(); i += AnchoVisor)
        t += sinBlancos(texto.mid(i, AnchoVisor)) + kFinLinea;
    return t;
}

bool NoCabe(const QString &lineas)
{
    QString resto = lineas;
    int n = 0;
    while (!resto.isEmpty()) {
        if (Utiles::TomaToken(resto, kFinLinea).size() > AnchoVisor)
            return true;
        // Counting comes before the comparison, so a tenth line fits and an eleventh does not.
        if (++n > MaxLineas)
            return true;
    }
    return false;
}

int TiempoEfectivo(int tiempoGuardado)
{
    return tiempoGuardado == 0 ? 99 : tiempoGuardado;
}

int VelocidadDeTiempo(int tiempo)
{
    return std::clamp(cociente(tiempo), 1, 100);
}

int TiempoDeVelocidad(int velocidad)
{
    return std::clamp(cociente(velocidad), 1, 100);
}

QByteArray TextoVista(const QString &mensaje)
{
    const QByteArray t = GLOB740::TextoParaBalanza(1, mensaje);
    QByteArray s;
    if (t.isEmpty())
        return s;
    // Whole copies are added: 15 characters become 30, not 20.
    while (s.size() < AnchoVisor)
        s += t;
    return s;
}

void Rodar(int modo, std::vector<int> &bordes)
{
    const std::size_t n = bordes.size();
    if (n == 0)
        return;
    switch (modo) {
    case 0:
        // Reverse iterators turn the edges towards the end: 0, 10, 20 becomes 20, 0, 10, so
        // picture 2 takes the place of picture 1.
        std::rotate(bordes.rbegin(), bordes.rbegin() + 1, bordes.rend());
        break;
    case 1:
        std::rotate(bordes.begin(), bordes.begin() + 1, bordes.end());
        break;
    case 2:
        // A turn by more places than there are edges would run past the end of the vector.
        if (n >= std::size_t(AnchoVisor))
            std::rotate(bordes.rbegin(), bordes.rbegin() + AnchoVisor, bordes.rend());
        break;
    default:
        break;
    }
}

} // namespace Publicidad
