/*
 * Writes device fields as separated, escaped text and reads them back. Escritor appends blocks
 * behind a header; Lector checks that header, cuts the rest into blocks and hands them out in
 * order, so a reader must ask for fields in the order they were written. Faults only clear a flag,
 * and reading goes on until the caller checks valido.
 */
#include "TextoDispositivo.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "Glob740Textos.h"
#include "Utiles.h"

namespace TextoDispositivo {

const QString CRLF = QStringLiteral("\r\n");
const QString FS = QStringLiteral("||\r\n");
const QString SS = QStringLiteral("|\r\n");

namespace {
constexpr QChar kEscape = u'\\';
constexpr QChar kBarra = u'|';
constexpr QChar kBarraEscapada = u'p';
// Message: the clipboard text cannot be taken over.
constexpr int kMsgTextoNoValido = 10769;
} // namespace

QString Escapar(const QString &valor)
{
    if (!valor.contains(kEscape) && !valor.contains(kBarra))
        return valor;
    QString s;
    s.reserve(valor.size() + 8);
    for (const QChar c : valor) {
        if (c == kEscape) {
            s += kEscape;
            s += kEscape;
        } else if (c == kBarra) {
            s += kEscape;
            s += kBarraEscapada;
        } else {
            s += c;
        }
    }
    return s;
}

QString Desescapar(const QString &texto)
{
    if (!texto.contains(kEscape))
        return texto;
    QString s;
    s.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == kEscape && i + 1 < texto.size()) {
            // Both characters of a pair are consumed together, so \\p gives \p and not a bar.
            const QChar sig = texto[i + 1];
            if (sig == kEscape || sig == kBarraEscapada) {
                s += sig == kEscape ? kEscape : kBarra;
                ++i;
                continue;
            }
        }
        s += c;
    }
    return s;
}

Escritor::Escritor(const QString &cabecera)
    : m_texto(cabecera + CRLF)
{}

void Escritor::bloque(const QStringList &items)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        m_texto += Escapar(items[i]);
        m_texto += i + 1 < items.size() ? SS : FS;
    }
}

QString Escritor::texto() const
{
    return m_texto.endsWith(FS) ? m_texto.chopped(FS.size()) : m_texto;
}

std::optional<Lector> Lector::abrir(const QString &texto, const QString &cabecera)
{
    const QString inicio = cabecera + CRLF;
    if (texto.size() <= inicio.size() || !texto.startsWith(inicio))
        return std::nullopt;
    Lector l;
    l.m_bloques = texto.mid(inicio.size()).split(FS);
    return l;
}

QStringList Lector::bloque(int n)
{
    // Running out of blocks is no fault: m_ok stays as it was.
    if (m_sig >= m_bloques.size())
        return QStringList(n);
    // FS itself ends in SS, so blocks had to be cut before items. Unescaping comes last, or a bar
    // inside a value could pass for a separator.
    QStringList items = m_bloques[m_sig++].split(SS);
    if (items.size() > n)
        m_ok = false;
    items.resize(n);
    for (auto &item : items)
        item = Desescapar(item);
    return items;
}

qint32 Lector::numero(const QString &item, qint32 min, qint32 max)
{
    // Hand-made texts may hold decimals: they go to the nearest whole number,
    // halves to the even one, as every other conversion of the program does.
    const double v = Conversiones::RedondeoBancario(Conversiones::Val(item));
    // Written as a negated range test so that a NaN is refused too; the check must precede the
    // cast, which is undefined for values outside qint32.
    if (!(v >= min && v <= max)) {
        m_ok = false;
        return 0;
    }
    return qint32(v);
}

bool Lector::logico(const QString &item) const
{
    return Utiles::TextoBool(item);
}

void AvisarTextoNoValido()
{
    Dialogos::MsgBox(GLOB740::CargaTexto(kMsgTextoNoValido), Dialogos::vbCritical);
}

} // namespace TextoDispositivo
