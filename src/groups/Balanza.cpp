#include "Balanza.h"

#include "CamposGrupo.h"
#include "TextoDispositivo.h"
#include "Utiles.h"
#include "db/Recordset.h"

#include <QRegularExpression>

namespace {
// Cassette modes are an index into a list of five; operations go up to 20.
constexpr qint32 kUltimoModoCassette = 4;
constexpr qint32 kUltimaOperCassette = 20;
const QString kComa = QStringLiteral(",");
const QRegularExpression kNumeroFormato(QStringLiteral("^[0-9]{1,9}$"));
} // namespace

Balanza::Balanza()
{
    m_cass[0].modo = 0;
}

std::size_t Balanza::posFormato(int i)
{
    if (i < PrimerFormato || i > UltimoFormato)
        CamposGrupo::Lanzar(CamposGrupo::SubindiceFueraDeIntervalo);
    return std::size_t(i - PrimerFormato);
}

std::size_t Balanza::posCassette(int i)
{
    if (i < 1 || i > NumCassettes)
        CamposGrupo::Lanzar(CamposGrupo::SubindiceFueraDeIntervalo);
    return std::size_t(i - 1);
}

QString Balanza::Formato(int i) const
{
    return m_formatos[posFormato(i)];
}

void Balanza::setFormato(int i, const QString &f)
{
    m_formatos[posFormato(i)] = f;
}

qint16 Balanza::CassModo(int i) const
{
    return m_cass[posCassette(i)].modo;
}

void Balanza::setCassModo(int i, qint16 v)
{
    m_cass[posCassette(i)].modo = v;
}

qint16 Balanza::CassOper(int i) const
{
    return m_cass[posCassette(i)].oper;
}

void Balanza::setCassOper(int i, qint16 v)
{
    m_cass[posCassette(i)].oper = v;
}

qint16 Balanza::TipoDeGrupo(qint32 modelo)
{
    if (modelo >= 1 && modelo <= 6)
        return 1;
    if (modelo == 7)
        return 2;
    if (modelo == 8)
        return 4;
    return 0;
}

qint16 Balanza::TipoDeGrupo() const
{
    return TipoDeGrupo(m_tipo);
}

QString Balanza::Texto() const
{
    TextoDispositivo::Escritor e(Cabecera);
    e.campo(Utiles::LngTexto(m_tipo));
    e.bloque(QStringList(m_formatos.begin(), m_formatos.end()));
    QStringList cass;
    for (const auto &c : m_cass)
        cass << Utiles::IntTexto(c.modo) + kComa + Utiles::IntTexto(c.oper);
    e.bloque(cass);
    EscribirTextoComun(e);
    return e.texto();
}

bool Balanza::setTexto(const QString &texto)
{
    return TextoDispositivo::Tomar(*this, texto, Cabecera, [](Balanza &b, auto &l) {
        b.LeerModelo(l);
        const QStringList formatos = l.bloque(int(b.m_formatos.size()));
        for (std::size_t k = 0; k < b.m_formatos.size(); ++k) {
            const QString &f = formatos[qsizetype(k)];
            // A position holds a label format number or nothing.
            l.exigir(f.isEmpty() || kNumeroFormato.match(f).hasMatch());
            b.m_formatos[k] = f;
        }
        const QStringList cass = l.bloque(NumCassettes);
        for (std::size_t k = 0; k < b.m_cass.size(); ++k) {
            QString par = cass[qsizetype(k)];
            const QString modo = Utiles::TomaToken(par, kComa);
            b.m_cass[k].modo = qint16(l.numero(modo, 0, kUltimoModoCassette));
            b.m_cass[k].oper = qint16(l.numero(par, 0, kUltimaOperCassette));
        }
        b.LeerTextoComun(l);
    });
}

void Balanza::LetValues(const Recordset &rs)
{
    using namespace CamposGrupo;
    Numero = rs[u"NMBZA"].Value();
    const qint32 modelo = Largo(Requerido(rs, u"tipo"));
    m_tipo = modelo;
    for (int f = PrimerFormato; f <= UltimoFormato; ++f)
        m_formatos[posFormato(f)] = Utiles::VarTexto(rs[Numerada(u"ETQ", f)]);
    for (int c = 1; c <= NumCassettes; ++c) {
        m_cass[posCassette(c)].modo = Utiles::VarEntero(rs[Numerada(u"MODAL", c)]);
        m_cass[posCassette(c)].oper = Utiles::VarEntero(rs[Numerada(u"OPERA", c)]);
    }
    // The model's default keyboard first; the stored texts then replace it,
    // empty ones included.
    Teclado.setTipo(modelo);
    LeerColumnasComunes(rs);
}

void Balanza::GetValues(Recordset &rs) const
{
    rs[u"NMBZA"] = Numero;
    rs[u"TIPO"] = m_tipo;
    // The label format columns hold numbers: an empty position is stored as
    // Null, which reads back as the empty text.
    for (int f = PrimerFormato; f <= UltimoFormato; ++f)
        rs[CamposGrupo::Numerada(u"ETQ", f)] = CamposGrupo::NuloSiVacio(m_formatos[posFormato(f)]);
    for (int c = 1; c <= NumCassettes; ++c) {
        rs[CamposGrupo::Numerada(u"MODAL", c)] = m_cass[posCassette(c)].modo;
        rs[CamposGrupo::Numerada(u"OPERA", c)] = m_cass[posCassette(c)].oper;
    }
    EscribirColumnasComunes(rs);
}
