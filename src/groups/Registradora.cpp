#include "Registradora.h"

#include "CamposGrupo.h"
#include "Conversiones.h"
#include "TextoDispositivo.h"
#include "Utiles.h"
#include "db/Recordset.h"

#include <limits>

namespace {
// Any address its field (ADDR, 16 bits) holds is kept: that a group's
// registers stay within the line's addresses is the group editor's check.
constexpr qint32 kPrimeraDireccion = std::numeric_limits<qint16>::min();
constexpr qint32 kUltimaDireccion = std::numeric_limits<qint16>::max();
} // namespace

QString Registradora::Texto() const
{
    TextoDispositivo::Escritor e(Cabecera);
    e.campo(Utiles::LngTexto(m_tipo));
    e.campo(Utiles::LngTexto(Conversiones::CLng(Direccion)));
    EscribirTextoComun(e);
    return e.texto();
}

bool Registradora::setTexto(const QString &texto)
{
    return TextoDispositivo::Tomar(*this, texto, Cabecera, [](Registradora &r, auto &l) {
        r.LeerModelo(l);
        r.Direccion = l.numero(kPrimeraDireccion, kUltimaDireccion);
        r.LeerTextoComun(l);
    });
}

void Registradora::LetValues(const Recordset &rs)
{
    using namespace CamposGrupo;
    Numero = rs[u"NMBZA"].Value();
    Direccion = int(Utiles::VarEntero(rs[u"ADDR"]));
    m_tipo = Largo(Requerido(rs, u"TIPO"));
    // The model's default keyboard first; the stored texts then replace it,
    // empty ones included.
    Teclado.setTipo(m_tipo);
    LeerColumnasComunes(rs);
}

void Registradora::GetValues(Recordset &rs) const
{
    rs[u"NMBZA"] = Numero;
    rs[u"ADDR"] = Direccion;
    rs[u"TIPO"] = m_tipo;
    EscribirColumnasComunes(rs);
}
