/*
 * Turns totals rows and period headers into fixed-width text lines and back. Both directions go by
 * column, so the widths TextoLinea writes and the columns LeerLinea reads have to be changed with
 * an eye on each other. Reading starts with LeerCabecera, which pulls lines through the caller's
 * function until it has description and limits; TipoDeLimites derives the period kind from those
 * limits, and LeerLinea then takes one row at a time, whose values Cabe holds against the limits.
 * No state is kept between calls, and TextoLinea and LeerLinea touch the caller's result only on
 * success.
 */
#include "FicheroExp.h"

#include "Conversiones.h"
#include "Glob740Idioma.h"
#include "Periodos.h"
#include "Totales.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace FicheroExp {

namespace {

// 2 for the code, 4 + 3 + 7 for the key and 10 + 10 + 8 + 6 for the counters. LeerLinea tells the
// two layouts apart by these lengths alone.
constexpr int kLargoPropio = 50;
// The same 34 characters of counters, after a code of 2 and a key of 6.
constexpr int kLargoQtm = 42;

// Appends Valor zero-filled to Ancho characters; a negative value takes "-"
// in the first of them (a refund: "-000000250"), as the reader reads it.
// False when it does not fit.
bool poner(QString &s, qint64 Valor, int Ancho)
{
    const bool negativo = Valor < 0;
    const int digitos = negativo ? Ancho - 1 : Ancho;
    // Magnitude unsigned: the smallest qint64 has no positive counterpart.
    quint64 v = negativo ? 0 - quint64(Valor) : quint64(Valor);
    const qsizetype inicio = s.size();
    s.resize(inicio + Ancho);
    QChar *d = s.data() + inicio;
    if (negativo)
        d[0] = u'-';
    // Fills from the right: 12345 in 4 places writes 2345 and leaves 1 in v, which the result
    // reports as not fitting. The text has already grown by then, so the caller must drop it on
    // false.
    for (int i = Ancho - 1; i >= Ancho - digitos; --i) {
        d[i] = QChar(u'0' + char16_t(v % 10));
        v /= 10;
    }
    return v == 0;
}

// The numeric value of a field read by position (Val: blanks skipped, a
// sign, decimals and an exponent; reading stops at the first character that
// cannot continue the number; no digits read as 0), rounded to a whole
// number, a half to the even neighbour. A value past 64 bits is held at the
// nearest end of that range, which no column holds.
qint64 valorCampo(QStringView Linea, int Columna, int Ancho)
{
    const double x =
        Conversiones::RedondeoBancario(Conversiones::Val(Linea.mid(Columna - 1, Ancho)));
    // Kept below 2^63 (about 9.22e18), since converting a double outside the range of qint64 is
    // undefined.
    constexpr double limite = 9.0e18;
    if (x >= limite)
        return std::numeric_limits<qint64>::max();
    if (x <= -limite)
        return std::numeric_limits<qint64>::min();
    return qint64(x);
}

bool cabe(qint64 Valor, qint64 Maximo)
{
    // Compared at both ends instead of through abs(), which has no result for the smallest qint64,
    // a value valorCampo can return.
    return Valor >= -Maximo && Valor <= Maximo;
}

int tipoDeCodigo(QStringView Codigo)
{
    for (int t = GLOB740::PrimerRx; t <= GLOB740::UltimoRx; ++t)
        if (GESTTOT::CodigoTotal(t) == Codigo)
            return t;
    return 0;
}

} // namespace

bool TextoLinea(const FilaTotal &Fila, bool Qtm, QString &Linea)
{
    QString s = GESTTOT::CodigoTotal(Fila.Tipo);
    if (s.isEmpty())
        return false;
    s.reserve(kLargoPropio);
    bool ok = true;
    if (!Qtm) {
        // The first value that does not fit stops the rest; s is local, so a half-built line never
        // reaches Linea.
        ok = poner(s, Fila.Grupo, 4) && poner(s, Fila.Seccion, 3);
        // Kind 21 splits the 7 places of the code into 5 and 2 for the hour, so the counters start
        // at column 17 for every kind.
        if (Fila.Tipo == 21)
            ok = ok && poner(s, Fila.Codi, 5) && poner(s, Fila.Hora, 2);
        else
            ok = ok && poner(s, Fila.Codi, 7);
    } else {
        // Each case fills exactly 6 places, which puts the counters at column 9. Where Codi is
        // written it has 4 or 2 of them, so a code the own layout holds can be refused here: 123
        // does not fit in kind 19.
        switch (Fila.Tipo) {
        case 16:
        case 18:
            ok = poner(s, Fila.Grupo, 2) && poner(s, Fila.Codi, 4);
            break;
        case 17:
            // Only the group is written; LeerLinea puts this number into both Grupo and Codi.
            ok = poner(s, Fila.Grupo, 6);
            break;
        case 19:
            ok = poner(s, Fila.Grupo, 2) && poner(s, Fila.Seccion, 2) && poner(s, Fila.Codi, 2);
            break;
        case 20:
            ok = poner(s, Fila.Grupo, 2) && poner(s, 0, 2) && poner(s, Fila.Codi, 2);
            break;
        default:
            ok = poner(s, Fila.Grupo, 2) && poner(s, Fila.Codi, 2) && poner(s, Fila.Hora, 2);
            break;
        }
    }
    ok = ok && poner(s, Fila.Imp, 10) && poner(s, Fila.Sco, 10) && poner(s, Fila.Pes, 8) &&
         poner(s, Fila.Con, 6);
    if (ok)
        Linea = s;
    return ok;
}

QString TextoLimite(const QDateTime &Momento)
{
    return Momento.toString(u"dd/MM/yyyy hh:mm:ss"_s);
}

QDateTime LeerLimite(QStringView Texto)
{
    // Text after the 19th character is ignored, which lets LeerCabecera pass the whole limits line
    // to get the start.
    if (Texto.size() < 19)
        return {};
    // Digits at their places; the separators may be any character, as files
    // written with other regional settings have them.
    static constexpr int digitos[] = {0, 1, 3, 4, 6, 7, 8, 9, 11, 12, 14, 15, 17, 18};
    for (int i : digitos)
        if (Texto[i] < u'0' || Texto[i] > u'9')
            return {};
    auto num = [&](int i, int n) { return Texto.mid(i, n).toInt(); };
    const QDate dia(num(6, 4), num(3, 2), num(0, 2));
    const QTime hora(num(11, 2), num(14, 2), num(17, 2));
    // Digits in the right places are not enough: 31/02 or 25:00 gets this far and is refused here.
    if (!dia.isValid() || !hora.isValid())
        return {};
    return QDateTime(dia, hora);
}

QStringList EscribirCabecera(int TipoPeriodo,
                             const QString &Descr,
                             const QString &FechaMostrada,
                             const QDateTime &Desde,
                             const QDateTime &Hasta)
{
    QString uno = u'*' + Descr;
    // The date is not split off again on reading: LeerCabecera returns it as part of Descr.
    if (TipoPeriodo != 5)
        uno += u'-' + FechaMostrada;
    return {uno, u'*' + TextoLimite(Desde) + u"  "_s + TextoLimite(Hasta)};
}

bool LeerCabecera(QString &Linea, const std::function<bool(QString &)> &Siguiente, Cabecera &Cab)
{
    // Limites and Descripcion name the part already read; the other one is then awaited.
    enum { Nada, Limites, Descripcion, Completa };
    int estado = Nada;
    auto limites = [&](const QString &s) {
        const QDateTime desde = LeerLimite(s);
        if (!desde.isValid())
            return false;
        // Taken from the right end, so the width of the gap between the two moments does not
        // matter.
        const QDateTime hasta = LeerLimite(QStringView(s).right(19));
        if (!hasta.isValid())
            return false;
        Cab.Desde = desde;
        Cab.Hasta = hasta;
        return true;
    };
    while (estado != Completa) {
        QString s;
        if (!Linea.isEmpty()) {
            s = Linea;
            Linea.clear();
        } else if (!Siguiente(s)) {
            break;
        }
        const bool esCabecera = s.startsWith(u'*');
        if (esCabecera)
            s.remove(0, 1);
        if (estado == Nada) {
            if (!esCabecera)
                continue;
            if (limites(s)) {
                estado = Limites;
            } else {
                Cab.Descr = s;
                estado = Descripcion;
            }
        } else if (estado == Limites) {
            if (!esCabecera)
                break;
            // Not tried as limits: once these are known, whatever follows "*" is the description,
            // even if it looks like a date.
            Cab.Descr = s;
            estado = Completa;
        } else {
            // Descr is already set when this fails, so Cab counts only when the result is true.
            if (!esCabecera || !limites(s))
                break;
            estado = Completa;
        }
    }
    return estado == Completa;
}

int TipoDeLimites(const QDateTime &Desde, const QDateTime &Hasta)
{
    for (int tipo = 1; tipo <= 4; ++tipo) {
        // Copies, because LimitesPeriodo sets both to the bounds of the period; if they come out
        // unchanged, they were those bounds.
        QDateTime d = Desde, h = Hasta;
        GESTTOT::LimitesPeriodo(tipo, d, h);
        if (d == Desde && h == Hasta)
            return tipo;
    }
    return 5;
}

bool LeerLinea(QStringView Linea, FilaTotal &Fila)
{
    const bool qtm = Linea.size() == kLargoQtm;
    if (!qtm && Linea.size() != kLargoPropio)
        return false;
    const int tipo = tipoDeCodigo(Linea.left(2));
    if (tipo == 0)
        return false;
    FilaTotal f;
    f.Tipo = tipo;
    int contadores;
    if (!qtm) {
        f.Grupo = valorCampo(Linea, 3, 4);
        if (tipo == 21) {
            f.Codi = valorCampo(Linea, 10, 5);
            f.Hora = valorCampo(Linea, 15, 2);
        } else {
            f.Codi = valorCampo(Linea, 10, 7);
        }
        // The code and key before it take 2 + 4 + 3 + 7 = 16 characters; columns count from 1.
        contadores = 17;
    } else {
        switch (tipo) {
        case 16:
            f.Grupo = valorCampo(Linea, 3, 2);
            f.Codi = valorCampo(Linea, 5, 4);
            break;
        case 17:
            f.Grupo = f.Codi = valorCampo(Linea, 3, 6);
            break;
        case 18:
        case 19:
            // A kind 18 line written with group 1 and code 23 carries "010023" as its key and
            // reads here as group 0, code 23.
            f.Grupo = valorCampo(Linea, 5, 2);
            f.Codi = valorCampo(Linea, 7, 2);
            break;
        case 20:
            f.Grupo = valorCampo(Linea, 3, 2);
            f.Codi = valorCampo(Linea, 7, 2);
            break;
        default:
            f.Grupo = valorCampo(Linea, 3, 2);
            f.Codi = valorCampo(Linea, 5, 2);
            f.Hora = valorCampo(Linea, 7, 2);
            break;
        }
        contadores = 9;
    }
    f.Imp = valorCampo(Linea, contadores, 10);
    f.Sco = valorCampo(Linea, contadores + 10, 10);
    f.Pes = valorCampo(Linea, contadores + 20, 8);
    // 28 is 10 + 10 + 8; the field ends at column 50 or 42, the end of the line.
    f.Con = valorCampo(Linea, contadores + 28, 6);
    Fila = f;
    return true;
}

bool Cabe(const FilaTotal &Fila)
{
    // Seccion is not tested because LeerLinea never sets it.
    return cabe(Fila.Grupo, kMaxGrupo) &&
           cabe(Fila.Codi, Fila.Tipo == 21 ? kMaxCodiHora : kMaxCodi) &&
           cabe(Fila.Hora, kMaxHora) && cabe(Fila.Imp, kMaxImp) && cabe(Fila.Sco, kMaxSco) &&
           cabe(Fila.Pes, kMaxPes) && cabe(Fila.Con, kMaxCon);
}

int AnchoCodigo(QStringView Linea, int Tipo)
{
    if (Linea.size() != kLargoQtm)
        return 7;
    switch (Tipo) {
    case 16:
    case 18:
        return 4;
    case 17:
        return 6;
    default:
        return 2;
    }
}

qint64 SumarValor(const QVariant &Guardado, qint64 Valor)
{
    // 250 onto Null gives 250, onto a stored 100 it gives 350.
    if (!Guardado.isValid() || Guardado.isNull())
        return Valor;
    return Guardado.toLongLong() + Valor;
}

} // namespace FicheroExp
