#include "LblFnt.h"

#include <QFile>

namespace {

constexpr int kAncho[LblFnt::NmFnt] = {5, 5, 5, 7, 7};
constexpr int kAlto[LblFnt::NmFnt] = {7, 12, 18, 18, 23};
constexpr int kGlifos = LblFnt::NmChr + 1;

// The built-in table: one line per font and code, "font TAB code TAB hex";
// lines starting with "#" are comments. The table is checked by the tests,
// so a line that does not parse is simply left blank here.
LblFnt::Fuentes leerTabla()
{
    LblFnt::Fuentes f;
    for (int i = 0; i < LblFnt::NmFnt; ++i)
        f[i] = QByteArray(kGlifos * kAlto[i], '\0');
    QFile tabla(QStringLiteral(":/verlipa/HFnt.txt"));
    if (!tabla.open(QIODevice::ReadOnly))
        return f;
    const QList<QByteArray> lineas = tabla.readAll().split('\n');
    for (const QByteArray &l : lineas) {
        if (l.isEmpty() || l.startsWith('#'))
            continue;
        const QList<QByteArray> campos = l.trimmed().split('\t');
        if (campos.size() != 3)
            continue;
        bool ok1 = false, ok2 = false;
        const int fnt = campos[0].toInt(&ok1);
        const int c = campos[1].toInt(&ok2) - 32;
        if (!ok1 || !ok2 || fnt < 0 || fnt >= LblFnt::NmFnt || c < 0 || c >= kGlifos)
            continue;
        // A row beyond the end of the entry reads as 0.
        const QByteArray filas = QByteArray::fromHex(campos[2]).left(kAlto[fnt]);
        f[fnt].replace(c * kAlto[fnt], filas.size(), filas);
    }
    return f;
}

} // namespace

LblFnt::LblFnt() = default;

int LblFnt::anchoGlifo(int fnt)
{
    return fnt >= 0 && fnt < NmFnt ? kAncho[fnt] : 0;
}

int LblFnt::altoGlifo(int fnt)
{
    return fnt >= 0 && fnt < NmFnt ? kAlto[fnt] : 0;
}

const LblFnt::Fuentes &LblFnt::incorporadas()
{
    static const Fuentes f = leerTabla();
    return f;
}

qint16 LblFnt::fntWid(qint16 fnt) const
{
    const int w = anchoGlifo(fnt);
    if (w == 0)
        return 0;
    switch (m_efecto) {
    case efNORMAL:
    case efSOMBRA:
    case efDUPLIC:
        return qint16(w + 2);
    case efANCHO2:
    case efGRANDE:
        return qint16(2 * (w + 2));
    }
    return 0;
}

qint16 LblFnt::fntHei(qint16 fnt) const
{
    const int h = altoGlifo(fnt);
    if (h == 0)
        return 0;
    switch (m_efecto) {
    case efNORMAL:
    case efANCHO2:
        return qint16(h);
    case efSOMBRA:
        return qint16(h + 2);
    case efDUPLIC:
    case efGRANDE:
        return qint16(2 * h);
    }
    return 0;
}

bool LblFnt::dot(qint16 fnt, qint16 x, qint16 y, qint16 c) const
{
    const int ancho = fntWid(fnt), alto = fntHei(fnt);
    if (x < 0 || x >= ancho || y < 0 || y >= alto || c < 0 || c > NmChr)
        return false;
    // Cell row y shows glyph row r; cell column x shows glyph column xg.
    int r = y, xg = x;
    switch (m_efecto) {
    case efNORMAL:
        break;
    case efSOMBRA:
        if (y > 0)
            --r;
        if (y >= alto - 1)
            --r;
        break;
    case efDUPLIC:
        r = y / 2;
        break;
    case efANCHO2:
        xg = x / 2;
        break;
    case efGRANDE:
        r = y / 2;
        xg = x / 2;
        break;
    }
    const QByteArray &glifos = m_fichero.isEmpty() ? incorporadas()[fnt] : m_deFichero[fnt];
    const int h = altoGlifo(fnt);
    const auto fila = static_cast<unsigned char>(glifos.at(c * h + r));
    return xg < 8 && (fila & (0x80u >> xg)) != 0;
}

void LblFnt::setFicheroFont(const QString &p)
{
    m_fichero.clear();
    QFile f(p);
    if (p.isEmpty() || !f.open(QIODevice::ReadOnly))
        return;
    Fuentes leidas;
    for (int i = 0; i < NmFnt; ++i) {
        const qint64 largo = qint64(kGlifos) * kAlto[i];
        leidas[i] = f.read(largo);
        // A file cut short, or a read that fails part way, is not a font file.
        if (leidas[i].size() != largo)
            return;
    }
    m_deFichero = std::move(leidas);
    m_fichero = p;
}
