#pragma once
// The clipboard text of a device: a header line, then fields ("blocks")
// each ended by "||" CR LF but the last, the items of a block ended by
// "|" CR LF but the last. Scales and cash registers write different headers
// so neither takes the other's text.
//
// Values are escaped so that any text survives a copy and paste: "\" is
// written "\\" and "|" is written "\p", so no value can contain or end a
// separator. A value without either character is written as it stands, and
// reading leaves any other backslash as it is.

#include <QString>
#include <QStringList>

#include <optional>

namespace TextoDispositivo {

extern const QString CRLF;
extern const QString FS; // "||" CR LF, after a block
extern const QString SS; // "|" CR LF, after an item

QString Escapar(const QString &valor);
QString Desescapar(const QString &texto);

class Escritor
{
public:
    explicit Escritor(const QString &cabecera);
    // One block made of the items, each escaped.
    void bloque(const QStringList &items);
    void campo(const QString &valor) { bloque({valor}); }
    // The whole text; no separator after the last block.
    QString texto() const;

private:
    QString m_texto;
};

// Reads a device text back, checking its numbers as it goes. A text cut
// short reads its missing blocks and items as empty texts (so as 0 and
// false); a value that does not fit its field, or more than the text should
// hold, marks the whole text as refused, and the caller then changes nothing.
class Lector
{
public:
    // Empty when the text does not begin with the header line or holds
    // nothing after it: such a text is not a device text of this kind.
    static std::optional<Lector> abrir(const QString &texto, const QString &cabecera);

    // The next block split into n items (unescaped); missing items and a
    // missing block read as empty texts, more than n items are a fault.
    QStringList bloque(int n);
    QString campo() { return bloque(1).value(0); }

    // A whole number: the value of the number the item starts with (0 when
    // none), rounded to the nearest whole number; a fault when it lies
    // outside [min, max].
    qint32 numero(const QString &item, qint32 min, qint32 max);
    qint32 numero(qint32 min, qint32 max) { return numero(campo(), min, max); }
    bool logico(const QString &item) const;
    // A fault unless the condition holds.
    void exigir(bool condicion) { m_ok = m_ok && condicion; }
    bool logico() { return logico(campo()); }

    // True when nothing was left over and no value was out of range.
    bool valido() const { return m_ok && m_sig >= m_bloques.size(); }

private:
    QStringList m_bloques;
    qsizetype m_sig = 0;
    bool m_ok = true;
};

// Message shown when a device text has the right header but cannot be taken over.
void AvisarTextoNoValido();

// Takes a device text over into destino: leer(copy, lector) reads it into a
// copy, which replaces destino only when the whole text was valid; a text
// of another kind changes nothing silently, an invalid one after a message.
template<class D, class Leer>
bool Tomar(D &destino, const QString &texto, const QString &cabecera, Leer leer)
{
    auto l = Lector::abrir(texto, cabecera);
    if (!l)
        return false;
    D copia(destino);
    leer(copia, *l);
    if (!l->valido()) {
        AvisarTextoNoValido();
        return false;
    }
    destino = copia;
    return true;
}

} // namespace TextoDispositivo
