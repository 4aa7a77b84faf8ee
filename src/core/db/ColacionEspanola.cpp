/*
 * Orders text by turning each code point into a numeric weight and comparing two strings weight by
 * weight until they differ or one ends. One comparison template serves two readers: UTF-16 for the
 * program's own strings and UTF-8 for the bytes SQLite passes to its collation callback, so
 * well-formed text sorts alike in both. Weights below 256 come from a table built at compile time,
 * the rest are worked out on each call. SQLite stores indexes in this order, so a changed weight
 * needs a REINDEX of those that use the collation.
 */
#include "ColacionEspanola.h"

#include <QChar>
#include <QString>

#include <array>
#include <sqlite3.h>

namespace ColacionEspanola {
namespace {

// Weights are twice the folded code point; Ñ takes the odd slot right
// after N, so it falls between N and O without moving anything else.
constexpr char32_t kPesoEnye = char32_t(u'n') * 2 + 1;

constexpr char32_t plegarLatin1(char32_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c + 32;
    if (c < 0xC0)
        return c;
    // Æ counts as one a and ß as one s, never as two letters; × and ÷ reach the default and keep
    // their own value.
    switch (c) {
    case 0xC0:
    case 0xC1:
    case 0xC2:
    case 0xC3:
    case 0xC4:
    case 0xC5:
    case 0xC6:
    case 0xE0:
    case 0xE1:
    case 0xE2:
    case 0xE3:
    case 0xE4:
    case 0xE5:
    case 0xE6:
        return u'a';
    case 0xC7:
    case 0xE7:
        return u'c';
    case 0xC8:
    case 0xC9:
    case 0xCA:
    case 0xCB:
    case 0xE8:
    case 0xE9:
    case 0xEA:
    case 0xEB:
        return u'e';
    case 0xCC:
    case 0xCD:
    case 0xCE:
    case 0xCF:
    case 0xEC:
    case 0xED:
    case 0xEE:
    case 0xEF:
        return u'i';
    case 0xD0:
    case 0xF0:
        return u'd';
    case 0xD1:
    case 0xF1:
        return 0xF1; // ñ, weighed apart
    case 0xD2:
    case 0xD3:
    case 0xD4:
    case 0xD5:
    case 0xD6:
    case 0xD8:
    case 0xF2:
    case 0xF3:
    case 0xF4:
    case 0xF5:
    case 0xF6:
    case 0xF8:
        return u'o';
    case 0xD9:
    case 0xDA:
    case 0xDB:
    case 0xDC:
    case 0xF9:
    case 0xFA:
    case 0xFB:
    case 0xFC:
        return u'u';
    case 0xDD:
    case 0xFD:
    case 0xFF:
        return u'y';
    case 0xDE:
    case 0xFE:
        return u't';
    case 0xDF:
        return u's';
    default:
        return c;
    }
}

constexpr std::array<char32_t, 256> tablaLatin1 = [] {
    std::array<char32_t, 256> t{};
    for (char32_t c = 0; c < 256; ++c) {
        const char32_t p = plegarLatin1(c);
        // n weighs 220, ñ 221 and o 222; doubling ñ's own code would give 482, after z at 244.
        t[c] = p == 0xF1 ? kPesoEnye : p * 2;
    }
    return t;
}();

char32_t peso(char32_t c)
{
    if (c < 256)
        return tablaLatin1[c];
    // Beyond Latin-1: strip the accent through the Unicode decomposition and
    // fold the case; names of this program rarely get here.
    if (c <= 0xFFFF) {
        const QChar q(char16_t(c), 0);
        const QString d = q.decomposition();
        // Only the first unit of the decomposition counts: Ā gives A and a macron, folds to a and
        // weighs 194 like it.
        char32_t base = d.isEmpty() ? c : d.at(0).unicode();
        base = QChar::toCaseFolded(base);
        return base < 256 ? tablaLatin1[base] : base * 2;
    }
    return c * 2;
}

// Reads one code point from UTF-16.
struct LectorUtf16
{
    const char16_t *p;
    const char16_t *fin;
    bool hay() const { return p < fin; }
    char32_t siguiente()
    {
        char32_t c = *p++;
        if (QChar::isHighSurrogate(c) && p < fin && QChar::isLowSurrogate(*p))
            c = QChar::surrogateToUcs4(char16_t(c), *p++);
        return c;
    }
};

// Reads one code point from UTF-8; a malformed byte stands for itself.
struct LectorUtf8
{
    const unsigned char *p;
    const unsigned char *fin;
    bool hay() const { return p < fin; }
    char32_t siguiente()
    {
        const unsigned char b = *p++;
        if (b < 0x80)
            return b;
        // Number of continuation bytes the lead byte announces; a stray continuation byte gives 0
        // and is returned as it is.
        int resto = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (resto == 0 || fin - p < resto)
            return b;
        // Keeps the lead byte's payload bits: Ñ is C3 91, so 3 is kept and joined with 0x11 to
        // give 0xD1.
        char32_t c = b & (0x3F >> resto);
        for (int i = 0; i < resto; ++i) {
            // p still stands just after the lead byte, so the next call reads the following bytes
            // afresh.
            if ((p[i] & 0xC0) != 0x80)
                return b;
            c = (c << 6) | (p[i] & 0x3F);
        }
        p += resto;
        return c;
    }
};

template<class Lector> int compararCon(Lector a, Lector b)
{
    while (a.hay() && b.hay()) {
        const char32_t pa = peso(a.siguiente());
        const char32_t pb = peso(b.siguiente());
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    // A string that is the start of the other sorts first. The result 0 also means equal to
    // SQLite: a unique index with this collation refuses García beside GARCIA.
    return a.hay() ? 1 : b.hay() ? -1 : 0;
}

int colacionSqlite(void *, int na, const void *a, int nb, const void *b)
{
    const auto *ua = static_cast<const unsigned char *>(a);
    const auto *ub = static_cast<const unsigned char *>(b);
    return compararCon(LectorUtf8{ua, ua + na}, LectorUtf8{ub, ub + nb});
}

} // namespace

int comparar(QStringView a, QStringView b)
{
    const auto *pa = reinterpret_cast<const char16_t *>(a.data());
    const auto *pb = reinterpret_cast<const char16_t *>(b.data());
    return compararCon(LectorUtf16{pa, pa + a.size()}, LectorUtf16{pb, pb + b.size()});
}

bool registrar(sqlite3 *db)
{
    return sqlite3_create_collation_v2(
               db, kNombre, SQLITE_UTF8, nullptr, colacionSqlite, nullptr) == SQLITE_OK;
}

} // namespace ColacionEspanola
