/*
 * Asks the user for a number, a text or a date range through the dialog service and turns the
 * answer into the typed value. The three prompts share one request builder; the date range has its
 * own text form, written and read here so that both ends agree.
 */
#include "PeticionesMacro.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "Glob740Textos.h"
#include "Macros.h"

namespace PeticionesMacro {
namespace {

const QChar kSeparador = u'|';

bool preguntar(const QString &clase, const QString &pregunta, QString &valor)
{
    Dialogos::Peticion p;
    p.clase = clase;
    p.texto = pregunta;
    p.titulo = GLOB740::CargaTexto(4500);
    const Dialogos::Contestacion c = Dialogos::preguntar(p);
    if (c.boton != Dialogos::vbOK)
        return false;
    valor = c.valor;
    return true;
}

} // namespace

bool PromptNum(const QString &Pregunta, qint32 &Valor)
{
    QString texto;
    if (!preguntar(kPromptNum, Pregunta, texto))
        return false;
    Valor = Conversiones::CLng(Conversiones::Val(texto));
    return true;
}

bool PromptStr(const QString &Pregunta, QString &Texto)
{
    return preguntar(kPromptStr, Pregunta, Texto);
}

bool PromptFch(const QString &Pregunta, QDateTime &Desde, QDateTime &Hasta)
{
    QString texto;
    QDateTime d, h;
    // An answer that does not read as two dates counts like a cancel: false, with the caller's
    // dates untouched.
    if (!preguntar(kPromptFch, Pregunta, texto) || !LeerFechas(texto, d, h))
        return false;
    Desde = d;
    Hasta = h;
    return true;
}

QString TextoFechas(const QDateTime &Desde, const QDateTime &Hasta)
{
    return Macros::TextoFecha(Desde) + kSeparador + Macros::TextoFecha(Hasta);
}

bool LeerFechas(const QString &Texto, QDateTime &Desde, QDateTime &Hasta)
{
    // Splits at the first bar: in "01/02/2024|05/02/2024" p is 10, so the halves are left(10) and
    // mid(11).
    const qsizetype p = Texto.indexOf(kSeparador);
    if (p < 0)
        return false;
    const QDateTime d = Macros::LeerFecha(Texto.left(p));
    const QDateTime h = Macros::LeerFecha(Texto.mid(p + 1));
    if (!d.isValid() || !h.isValid())
        return false;
    Desde = d;
    Hasta = h;
    return true;
}

} // namespace PeticionesMacro
