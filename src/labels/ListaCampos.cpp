/*
 * Keeps the fields of one label format and turns them into the CAMPOS text and back. The text has
 * 15-character lines: an origin line of kind 00 with width and top margin, then one line per
 * field. Loading empties the list and adds each parsed field through AgregarCampo, which enforces
 * the capacities; a canvas, when there is one, is told of each change after the list has changed.
 * Fields are known by their position in the list, so removing one shifts the indexes of those
 * after it.
 */
#include "ListaCampos.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "JuegosTextos.h"
#include "Utiles.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Etiquetas {

namespace {

const QString kCrLf = u"\r\n"_s;
const QString kMarcaJuego = u"KW:"_s;
constexpr int kLargoLinea = 15;
constexpr int kFuenteBase = 14; // fonts 0..4 are written 14..18

// The values of one line, each column as a 16-bit number.
struct Linea
{
    qint16 tipo, x, y, a, b, c;
};

// The leading number of a column (0 when none, or when it does not fit in
// 16 bits); a column past the end of a short line reads 0.
qint16 columna(const QString &linea, int desde, int ancho)
{
    return Conversiones::CInt(Conversiones::Val(QStringView(linea).mid(desde - 1, ancho)));
}

// Columns count from 1. "060200400500001" splits into 06, 020, 040, 050, 000 and 1: a barcode at
// (20, 40), 50 high, with rotation 1.
Linea leerLinea(const QString &linea)
{
    return {columna(linea, 1, 2),
            columna(linea, 3, 3),
            columna(linea, 6, 3),
            columna(linea, 9, 3),
            columna(linea, 12, 3),
            columna(linea, 15, 1)};
}

// A value as the nearest whole number (halves to even), zero-filled. A value
// wider than its column is written as the nearest one the column holds (999,
// or -99 with its sign, for three characters), so that no line is longer than
// 15 characters and the reader never takes columns out of their places.
QString numero(double v, int ancho)
{
    double maximo = 1, minimo = 0;
    for (int i = 0; i < ancho; ++i)
        maximo *= 10;
    // Has to come before 1 is taken off maximo: for three characters 1000 / 10 - 1 gives 99. A
    // single character has no room for a sign, so there a negative value becomes 0.
    if (ancho > 1)
        minimo = -(maximo / 10 - 1);
    maximo -= 1;
    const double x = Conversiones::RedondeoBancario(v);
    // clamp would let a NaN through, and casting that to an integer is undefined; it is written as
    // 0.
    const double r = std::isnan(x) ? 0.0 : std::clamp(x, minimo, maximo);
    return Utiles::PadCeros(qint64(r), ancho);
}

bool entre(int v, int desde, int hasta)
{
    return v >= desde && v <= hasta;
}

// The checks of a pasted line.
bool lineaAdmitida(const Linea &l)
{
    if (!entre(l.tipo, 0, kUltimoTipo) || !entre(l.x, 0, kAnchoMaximo) ||
        !entre(l.y, 0, kAltoMaximo))
        return false;
    // An origin line uses x as width and y as margin, both checked above; its other columns are
    // ignored.
    if (l.tipo == 0)
        return true;
    // The meaning of a, b and c depends on the group, in the same column order that TextoCampos
    // writes.
    switch (GrupoDe(l.tipo)) {
    case GrupoCampo::Texto:
    case GrupoCampo::LineaCabecera:
        return entre(l.a, kFuenteBase, kFuenteBase + 4) && entre(l.b, 0, 40) && entre(l.c, 0, 3);
    case GrupoCampo::Barras:
        return entre(l.a, 0, kAltoMaximo) && entre(l.c, 0, 3);
    case GrupoCampo::Linea:
        return entre(l.a, 1, 50) && entre(l.b, 1, 500) && entre(l.c, 0, 3);
    case GrupoCampo::Marco:
        // a and b are the opposite corner. c is read from a single character, so what can pass
        // here is 1 to 9.
        return entre(l.a, 0, kAnchoMaximo) && entre(l.b, 0, kAltoMaximo) && entre(l.c, 1, 50);
    case GrupoCampo::Ninguno:
        break;
    }
    return false;
}

// The font of a stored font column; a column outside 14..18 names no font
// the canvas can show and reads as font 0.
qint16 fuenteDe(qint16 a)
{
    return entre(a, kFuenteBase, kFuenteBase + 4) ? qint16(a - kFuenteBase) : qint16(0);
}

} // namespace

bool ListaCampos::AgregarCampo(const CampoEtq &campo)
{
    if (NumCampos() >= kMaxCampos)
        return false;
    const int pool = TipoControl(campo.Tipo);
    // The field must fit both the format and its control pool: with four barcodes a fifth is
    // refused although the format may hold 30 fields. All the text kinds and the ticket-header
    // line count in one pool.
    const auto enPool =
        std::count_if(m_campos.cbegin(), m_campos.cend(), [pool](const CampoEtq &c) {
            return TipoControl(c.Tipo) == pool;
        });
    if (enPool >= CapacidadControl(campo.Tipo))
        return false;
    // Stored before the canvas is told, so the index it receives already names the new field.
    m_campos.push_back(campo);
    if (m_lienzo)
        m_lienzo->CampoAgregado(NumCampos() - 1);
    return true;
}

void ListaCampos::QuitaCampo(int i)
{
    if (i < 0 || i >= NumCampos())
        return;
    // When the canvas hears of it the field is gone and the later ones have moved down by one; i
    // is the place it had.
    m_campos.erase(m_campos.begin() + i);
    if (m_lienzo)
        m_lienzo->CampoQuitado(i);
}

void ListaCampos::FormatoVacio()
{
    // Goes from the last field to the first, so no remaining field changes its index while the
    // canvas follows along.
    while (NumCampos() >= 1)
        QuitaCampo(NumCampos() - 1);
    AnchoEtq = kAnchoMaximo;
    MargenSuperior = 0;
    FijaOrigen();
}

void ListaCampos::FijaOrigen()
{
    if (m_lienzo)
        m_lienzo->OrigenFijado();
}

bool ListaCampos::TextoCampos(QString &texto) const
{
    // Two characters of kind, three of width, three of margin and seven zeros make 15: width 191
    // and margin 0 give "001910000000000".
    QString t = u"00"_s + numero(AnchoEtq, 3) + numero(MargenSuperior, 3) + u"0000000"_s + kCrLf;
    for (const CampoEtq &c : m_campos) {
        // A field left of or above the label makes the whole text fail. Lines are gathered in t,
        // so the caller gets either the full text or an empty one.
        if (c.X < 0 || c.Y < 0) {
            texto.clear();
            return false;
        }
        t += numero(c.Tipo, 2) + numero(c.X, 3) + numero(c.Y, 3);
        switch (GrupoDe(c.Tipo)) {
        case GrupoCampo::Barras:
            t += numero(c.Altura, 3) + u"000"_s + numero(c.Rotacion, 1);
            break;
        case GrupoCampo::Linea:
            t += numero(c.Espesor, 3) + numero(c.Longitud, 3) + numero(c.Rotacion, 1);
            break;
        case GrupoCampo::Marco:
            // A rectangle needs two full columns for its corner, which leaves one character for
            // the thickness: 12 would be written as 9.
            t += numero(c.X2, 3) + numero(c.Y2, 3) + numero(c.Espesor, 1);
            break;
        case GrupoCampo::LineaCabecera:
        case GrupoCampo::Texto:
        case GrupoCampo::Ninguno: {
            // A ticket-header line carries its line number where a text
            // carries its fixed text.
            const bool cabecera = GrupoDe(c.Tipo) == GrupoCampo::LineaCabecera;
            // Font 2 is written as 016; fuenteDe takes the 14 off again on loading.
            t += numero(c.Fuente + kFuenteBase, 3) + numero(cabecera ? c.NumLinea : c.NumTexto, 3) +
                 numero(c.Rotacion, 1);
            break;
        }
        }
        t += kCrLf;
    }
    texto = t;
    return true;
}

// Asks before dropping the fields at negative positions. Cancel keeps them all and gives false;
// otherwise they are removed from the list and the canvas, not just left out of the text.
bool ListaCampos::TextoCamposValido(QString &texto)
{
    if (TextoCampos(texto))
        return true;
    if (Dialogos::MsgBox(GLOB740::CargaTexto(10513),
                         Dialogos::vbOKCancel | Dialogos::vbExclamation) == Dialogos::vbCancel) {
        texto.clear();
        return false;
    }
    for (int i = 0; i < NumCampos();) {
        const CampoEtq &c = m_campos[size_t(i)];
        if (c.X < 0 || c.Y < 0)
            QuitaCampo(i); // the next field now has this index
        else
            ++i;
    }
    // No field with a negative position remains, so this second attempt succeeds.
    return TextoCampos(texto);
}

void ListaCampos::CargaCampos(const QVariant &texto)
{
    QString resto = Utiles::VarTexto(texto);
    // Also sets the default origin, which stays in force when the text brings no origin line.
    FormatoVacio();
    while (!resto.isEmpty()) {
        const QString linea = Utiles::TomaToken(resto, kCrLf);
        // An empty line would read as an origin of width 0.
        if (linea.isEmpty())
            continue;
        const Linea l = leerLinea(linea);
        // A kind column without a number reads as 0 too, so a "KW:" line would pass for an origin;
        // LeePortapapeles splits it off from the field lines.
        if (l.tipo == 0) {
            // A later origin line wins.
            AnchoEtq = l.x;
            MargenSuperior = l.y;
            FijaOrigen();
            continue;
        }
        CampoEtq c;
        c.Tipo = l.tipo;
        c.X = l.x;
        c.Y = l.y;
        switch (GrupoDe(l.tipo)) {
        case GrupoCampo::Texto:
        case GrupoCampo::LineaCabecera:
            c.Fuente = fuenteDe(l.a);
            if (l.tipo == RazonSocial)
                c.NumLinea = l.b;
            else
                c.NumTexto = l.b;
            c.Rotacion = l.c;
            break;
        case GrupoCampo::Barras:
            c.Altura = l.a;
            c.Rotacion = l.c;
            break;
        case GrupoCampo::Linea:
            c.Espesor = l.a;
            c.Longitud = l.b;
            c.Rotacion = l.c;
            break;
        case GrupoCampo::Marco:
            c.X2 = l.a;
            c.Y2 = l.b;
            c.Espesor = l.c;
            break;
        case GrupoCampo::Ninguno:
            // Inside the switch this continues the while loop, so the line is skipped without
            // reaching AgregarCampo.
            continue; // no field kind: the canvas could not show it
        }
        // A field beyond the capacities is dropped and loading goes on with the next line.
        // LeeCampo follows only for a field that was added, and that one is the last in the list.
        if (AgregarCampo(c) && m_lienzo)
            m_lienzo->LeeCampo(NumCampos() - 1);
    }
}

// Settles the text set before loading the fields, so the canvas calls made meanwhile already find
// the new JuegoTextos. When the code names no set or the read fails, CodigoJuego keeps the code
// and JuegoTextos is empty.
void ListaCampos::CargaCampos(const QVariant &texto, const QVariant &juego, Recordset &RsJuegos)
{
    if (Conversiones::EsNulo(juego) || Conversiones::EsVacio(juego)) {
        CodigoJuego.clear();
        JuegoTextos.reset();
    } else {
        CodigoJuego = Utiles::VarTexto(juego);
        try {
            JuegoTextos = JuegosTextos::LeerJuego(RsJuegos, CodigoJuego);
        } catch (const ErrorEjecucion &e) {
            JuegoTextos.reset();
            GLOB740::MensajeErrorBD(e);
        }
    }
    CargaCampos(texto);
}

bool ListaCampos::TextoCopia(QString &texto) const
{
    if (!TextoCampos(texto))
        return false;
    // The field text already ends in CR LF, so an empty line comes before the set's line, for
    // example "KW:A1"; both readers skip empty lines.
    texto += kCrLf + kMarcaJuego + CodigoJuego;
    return true;
}

// Splits a pasted text into field lines and set code, and refuses it whole at the first line that
// is not 15 characters long or has a value out of range. campos may then hold the lines before it,
// so the results count only on true. An empty text gives true with both results empty.
bool ListaCampos::LeePortapapeles(const QVariant &origen, QString &campos, QString &juego)
{
    campos.clear();
    juego.clear();
    QString resto = Utiles::VarTexto(origen);
    while (!resto.isEmpty()) {
        const QString linea = Utiles::TomaToken(resto, kCrLf);
        if (linea.isEmpty())
            continue;
        if (linea.startsWith(kMarcaJuego)) {
            juego = linea.mid(kMarcaJuego.size()).trimmed();
            continue;
        }
        if (linea.size() != kLargoLinea || !lineaAdmitida(leerLinea(linea)))
            return false;
        Utiles::AgregaLista(campos, kCrLf, linea);
    }
    return true;
}

// cancelar tells the caller not to go on: it is set when the user cancels either question or the
// storing fails. Without changes, or on No, nothing is written and the caller may proceed.
void ListaCampos::PreguntaGuardar(Recordset &formatos, Recordset::Marca marca, bool &cancelar)
{
    cancelar = false;
    if (!Modificado)
        return;
    const int r = Dialogos::MsgBox(GLOB740::CargaTexto(10514),
                                   Dialogos::vbYesNoCancel | Dialogos::vbExclamation);
    if (r == Dialogos::vbNo)
        return;
    if (r != Dialogos::vbYes) {
        cancelar = true;
        return;
    }
    try {
        const bool enFila = !formatos.Eof() && !formatos.Bof();
        // Without a current row there is no bookmark to read; the 0 is never used, since enFila
        // also guards the return to it.
        const Recordset::Marca previa = enFila ? formatos.Bookmark() : 0;
        formatos.setBookmark(marca);
        QString texto;
        // Done before Edit, so cancelling here leaves no edit pending on the row.
        if (!TextoCamposValido(texto)) {
            cancelar = true;
            return;
        }
        formatos.Edit();
        formatos[u"CAMPOS"] = texto;
        formatos.Update();
        if (enFila)
            formatos.setBookmark(previa);
    } catch (const ErrorEjecucion &e) {
        // Drops the unfinished edit. The fields are still in the list, and cancelar keeps the
        // caller from moving on without them being stored.
        if (formatos.isOpen() && formatos.EditMode() != Recordset::dbEditNone)
            formatos.CancelUpdate();
        GLOB740::MensajeErrorBD(e);
        cancelar = true;
    }
}

} // namespace Etiquetas
