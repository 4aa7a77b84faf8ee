// The steps of the transfers that send a scale group its keyboards (kind 2),
// ticket headers (3), group configuration (4), scale configuration (5) and
// label formats with their texts (8): the record each step sends and the
// move to the next step once the device has answered.
//
// Every text read line by line keeps its 1-based position in the task and a
// line is read only when the record before it was answered, so a record
// sent again after a failure repeats its line.

#include "ConversacionGrupo.h"

#include "Conversiones.h"
#include "Cp1252.h"
#include "Glob740AjustesVarios.h"
#include "Glob740Comm.h"
#include "Glob740Grupos.h"
#include "Glob740Idioma.h"
#include "Glob740Varios.h"
#include "RegistrosGrupo.h"
#include "Utiles.h"
#include "combzIP.h"

using namespace Qt::StringLiterals;
using namespace RegistrosGrupo;

namespace {

QString campoTexto(const TareaCom &t, QStringView campo)
{
    return Utiles::VarTexto(t.Datos[campo].Value());
}

// Per-scale records go to the scale's number + 1.
int direccionBalanza(const TareaCom &t)
{
    return Utiles::VarEntero(t.Datos[u"NMBZA"].Value()) + 1;
}

// The keys of a scale model; 0 for a model the program does not know.
int teclasModelo(int modelo)
{
    return modelo >= 1 && modelo < int(GLOB740::TeclasModelo.size()) ? GLOB740::TeclasModelo[modelo]
                                                                     : 0;
}

} // namespace

void ConversacionGrupo::Trama(int i, int, combzIP &e)
{
    switch (tarea(i).Tarea) {
    case 2:
        TramaTeclado(i, e);
        break;
    case 3:
        TramaCabecera(i, e);
        break;
    case 4:
        TramaConfigGrupo(i, e);
        break;
    case 5:
        TramaConfigBalanza(i, e);
        break;
    case 8:
        TramaEtiquetas(i, e);
        break;
    default:
        break;
    }
}

void ConversacionGrupo::Avanzar(int i)
{
    switch (tarea(i).Tarea) {
    case 2:
        AvanzarTeclado(i);
        break;
    case 3:
        AvanzarCabecera(i);
        break;
    case 4:
        AvanzarConfigGrupo(i);
        break;
    case 5:
        AvanzarConfigBalanza(i);
        break;
    case 8:
        AvanzarEtiquetas(i);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Data selection

void ConversacionGrupo::PrepararTeclado(int i)
{
    EmpezarTeclado(i);
}

void ConversacionGrupo::PrepararCabecera(int i)
{
    SiguienteLineaCabecera(i);
}

void ConversacionGrupo::PrepararConfiguracion(int i)
{
    TareaCom &t = tarea(i);
    if (t.Datos.Eof())
        return;
    const Fila grupo = FilaDe(t.Datos);
    TextoOperadores(t.TextoLinea, grupo);
    NombresDepartamentos(grupo, t.Departamentos);
}

// ---------------------------------------------------------------------------
// Keyboards (kind 2)

void ConversacionGrupo::EmpezarTeclado(int i)
{
    TareaCom &t = tarea(i);
    if (t.Datos.Eof())
        return;
    auto primera = [&t](QStringView campo, int ancho) {
        t.Linea = 1;
        return SiguienteLineaRellena(t.Linea, campoTexto(t, campo), ancho, t.TextoLinea);
    };
    if (t.TipoGrupo != 2 && primera(u"HARDPLU", AnchoHardPLU)) {
        t.Paso = 1;
    } else if (t.TipoGrupo != 2 && primera(u"TARASME", AnchoTaras)) {
        t.Paso = 2;
    } else {
        primera(u"Teclado", AnchoTeclado(t.TipoGrupo));
        t.Paso = 3;
        t.Contador = 1;
    }
    t.Avance = 0;
}

void ConversacionGrupo::TramaTeclado(int i, combzIP &e)
{
    const TareaCom &t = tarea(i);
    if (t.Paso >= 1 && t.Paso <= 3)
        e.Enviar(direccionBalanza(t),
                 CodigosTeclado[t.Paso],
                 TeclaKLD(t.Paso, t.Contador, t.TextoLinea));
}

void ConversacionGrupo::AvanzarTeclado(int i)
{
    TareaCom &t = tarea(i);
    auto siguiente = [&t](QStringView campo, int ancho) {
        return SiguienteLineaRellena(t.Linea, campoTexto(t, campo), ancho, t.TextoLinea);
    };
    auto empezarTeclas = [&] {
        t.Linea = 1;
        siguiente(u"Teclado", AnchoTeclado(t.TipoGrupo));
        t.Paso = 3;
        t.Contador = 1;
        t.Avance = 0;
    };
    switch (t.Paso) {
    case 1:
        if (siguiente(u"HARDPLU", AnchoHardPLU))
            break;
        t.Linea = 1;
        if (siguiente(u"TARASME", AnchoTaras)) {
            t.Paso = 2;
            t.Avance = 0;
        } else {
            empezarTeclas();
        }
        break;
    case 2:
        if (!siguiente(u"TARASME", AnchoTaras))
            empezarTeclas();
        break;
    case 3: {
        // A line waits until the key it names comes up; Zu4RI and register
        // layouts name keys in two digits and all have the keys of model 7.
        const bool kld = t.TipoGrupo == 1 || t.TipoGrupo == 4;
        const double tecla = Conversiones::Val(t.TextoLinea.left(kld ? 3 : 2));
        if (!(tecla > t.Contador))
            siguiente(u"Teclado", AnchoTeclado(t.TipoGrupo));
        ++t.Contador;
        const int teclas = teclasModelo(kld ? Utiles::VarEntero(t.Datos[u"TIPO"].Value()) : 7);
        if (t.Contador > teclas) {
            t.Datos.MoveNext();
            EmpezarTeclado(i);
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Ticket headers (kind 3)

void ConversacionGrupo::SiguienteLineaCabecera(int i)
{
    TareaCom &t = tarea(i);
    QString linea;
    GLOB740::SiguienteLinea(t.Linea, linea, campoTexto(t, u"RZSOCIAL"));
    t.TextoLinea = Cp1252::aTexto(GLOB740::TextoParaBalanza(t.ClaseEnlace == 2 ? 2 : 1, linea));
}

void ConversacionGrupo::TramaCabecera(int i, combzIP &e)
{
    const TareaCom &t = tarea(i);
    e.Enviar(direccionBalanza(t), 300, CabeceraKLD(t.TipoGrupo, t.Contador, t.TextoLinea));
}

void ConversacionGrupo::AvanzarCabecera(int i)
{
    TareaCom &t = tarea(i);
    ++t.Contador;
    if (t.Contador <= (t.TipoGrupo == 2 ? 5 : 6)) {
        SiguienteLineaCabecera(i);
        return;
    }
    t.Datos.MoveNext();
    if (!t.Datos.Eof()) {
        t.Contador = 1;
        t.Linea = 1;
        SiguienteLineaCabecera(i);
    }
}

// ---------------------------------------------------------------------------
// Group configuration (kind 4)

void ConversacionGrupo::TramaConfigGrupo(int i, combzIP &e)
{
    TareaCom &t = tarea(i);
    if (t.Paso < 1 || t.Paso > 11)
        return;
    QString operador;
    if (t.Paso == 11) {
        // The position after the line becomes the task's once answered.
        t.LineaSiguiente = t.Linea;
        GLOB740::SiguienteLinea(t.LineaSiguiente, operador, t.TextoLinea);
    }
    e.Enviar(
        0,
        CodigosConfigGrupo[t.Paso],
        ConfigGrupo(t.Paso, t.Contador, t.TipoGrupo, FilaDe(t.Datos), t.Departamentos, operador));
}

void ConversacionGrupo::AvanzarConfigGrupo(int i)
{
    TareaCom &t = tarea(i);
    switch (t.Paso) {
    case 3:
        ++t.Paso;
        t.Contador = 1;
        break;
    case 4:
        if (++t.Contador > 5) {
            ++t.Paso;
            t.Contador = 1;
        }
        break;
    case 5:
        if (++t.Contador > GLOB740::MaxDepartamentosGrupo(t.TipoGrupo)) {
            ++t.Paso;
            t.Contador = 1;
            t.Linea = 1;
        }
        break;
    case 11:
        t.Linea = t.LineaSiguiente;
        if (++t.Contador > GLOB740::MaxOperadoresGrupo(t.TipoGrupo))
            ++t.Paso;
        break;
    default:
        ++t.Paso;
        break;
    }
}

// ---------------------------------------------------------------------------
// Scale configuration (kind 5)

void ConversacionGrupo::TramaConfigBalanza(int i, combzIP &e)
{
    const TareaCom &t = tarea(i);
    if (t.Paso >= 1 && t.Paso <= 6)
        e.Enviar(direccionBalanza(t),
                 CodigosConfigBalanza[t.Paso],
                 ConfigBalanza(t.Paso, FilaDe(t.Datos)));
}

void ConversacionGrupo::AvanzarConfigBalanza(int i)
{
    TareaCom &t = tarea(i);
    // The department sale flag is not sent in the Spanish edition.
    if (++t.Paso > (GLOB740::Idioma != 0 ? 6 : 5)) {
        t.Datos.MoveNext();
        t.Paso = 1;
    }
}

// ---------------------------------------------------------------------------
// Label formats and texts (kind 8)

void ConversacionGrupo::TramaEtiquetas(int i, combzIP &e)
{
    TareaCom &t = tarea(i);
    const int bz = direccionBalanza(t);
    switch (t.Paso) {
    case 1:
        e.Enviar(bz, 420, BorrarFormato(t.Numero));
        break;
    case 2: {
        QString linea;
        t.LineaSiguiente = t.Linea;
        GLOB740::SiguienteLinea(t.LineaSiguiente, linea, t.TextoLinea);
        e.Enviar(bz, 400, LineaFormato(t.Numero, t.TextoLinea, t.Contador, linea));
        break;
    }
    case 3:
        e.Enviar(bz,
                 CodigoTextoEtiqueta(t.TipoGrupo),
                 TextoEtiqueta(t.TipoGrupo, t.Contador, t.TextosEtiqueta));
        break;
    default:
        break;
    }
}

void ConversacionGrupo::AvanzarEtiquetas(int i)
{
    TareaCom &t = tarea(i);
    const int paso = t.Paso;
    switch (paso) {
    case 1: {
        const QVariant formato = t.Datos[u"ETQ"_s + Utiles::PadCeros(t.Numero + 10, 2)].Value();
        t.TextoLinea = TextoFormato(formato, t.JuegoTextos);
        if (t.TextoLinea.isEmpty()) {
            ++t.Numero;
            break;
        }
        t.Linea = 1;
        t.Contador = 1;
        QString primera;
        GLOB740::SiguienteLinea(t.Linea, primera, t.TextoLinea);
        if (SinCabecera(primera)) {
            // Every line repeats the format's "00" line: one is made up.
            t.TextoLinea = CabeceraFormato() + u"\r\n"_s + t.TextoLinea;
            t.Linea = 1;
            GLOB740::SiguienteLinea(t.Linea, primera, t.TextoLinea);
        }
        t.Paso = 2;
        break;
    }
    case 2:
        t.Linea = t.LineaSiguiente;
        if (t.Linea >= t.TextoLinea.size()) {
            ++t.Numero;
            t.Paso = 1;
        } else {
            ++t.Contador;
        }
        break;
    case 3:
        if (++t.Contador > CuantosTextosEtiqueta(t.TipoGrupo))
            SiguienteBalanzaEtiquetas(i);
        return;
    default:
        return;
    }
    if (t.Numero > 10) {
        if (GLOB740::Idioma != 0) {
            SiguienteBalanzaEtiquetas(i);
        } else {
            // The Spanish edition sends the label texts after the formats.
            t.Numero = 1;
            t.Contador = 1;
            t.Paso = 3;
            t.TextosEtiqueta = TextosJuego(t.JuegoTextos);
        }
    }
}

void ConversacionGrupo::SiguienteBalanzaEtiquetas(int i)
{
    TareaCom &t = tarea(i);
    t.Datos.MoveNext();
    t.Paso = 1;
    t.Numero = 1;
    // Each scale starts without a text set: the set of the formats of the
    // scale before is not this one's.
    t.JuegoTextos.clear();
    t.TextosEtiqueta.reset();
}
