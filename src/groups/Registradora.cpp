#include "Registradora.h"

#include "CamposGrupo.h"
#include "Conversiones.h"
#include "TextoDispositivo.h"
#include "Utiles.h"
#include "db/Recordset.h"

namespace {
// Addresses on the register line; 0 stands for a register without one.
constexpr qint32 kUltimaDireccion = 16;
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
        r.Direccion = l.numero(0, kUltimaDireccion);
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
