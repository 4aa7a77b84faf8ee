/*
 * Routes message boxes, input boxes and file or folder pickers through one request, so callers get
 * an answer without knowing who gives it. The public wrappers fill in a Peticion and pass it to
 * preguntar, which picks a responder from a single process-wide registry and returns its button
 * and value. Handlers and modes must be set before the first question they are meant to answer. In
 * unattended mode no responder runs: the text goes to standard error and the box's default button
 * is the answer.
 */
#include "Dialogos.h"

#include <QHash>
#include <QList>
#include <QLoggingCategory>

#include <cstdio>

namespace Dialogos {
namespace {

Q_LOGGING_CATEGORY(lcDialogos, "qt740.dialogos")

struct Registro
{
    QHash<QString, Manejador> manejadores;
    Manejador contestador;
    Manejador guion;
    bool desatendido = false;
    std::function<void(const QString &)> anotador;
};

Registro &registro()
{
    // Built on first use, so a handler can be registered even during static initialisation of
    // another source file. Access takes no lock.
    static Registro r;
    return r;
}

} // namespace

void registrar(const QString &clase, Manejador manejador)
{
    // An empty handler removes the entry instead of being stored, because preguntar calls whatever
    // it finds without testing it.
    if (manejador)
        registro().manejadores.insert(clase, std::move(manejador));
    else
        registro().manejadores.remove(clase);
}

void instalarContestador(Manejador contestador)
{
    registro().contestador = std::move(contestador);
}

void instalarGuion(Manejador guion)
{
    registro().guion = std::move(guion);
}

Contestacion sinEleccion(const Peticion &p)
{
    if (p.clase != kMsgBox)
        return {vbCancel, {}};
    // The low four bits select the button set; the mask drops the other style bits.
    switch (p.estilo & 0x0F) {
    case vbOKCancel:
    case vbAbortRetryIgnore:
    case vbYesNoCancel:
    case vbRetryCancel:
        return {vbCancel, {}};
    case vbYesNo:
        return {vbNo, {}};
    default: // a box with only an OK button
        return {vbOK, {}};
    }
}

void fijarDesatendido(bool si)
{
    registro().desatendido = si;
}

bool desatendido()
{
    return registro().desatendido;
}

void fijarAnotador(std::function<void(const QString &)> anotador)
{
    registro().anotador = std::move(anotador);
}

void escribirError(const QString &texto)
{
    // Standard error is what a scheduler keeps of a run.
    for (const QString &linea : texto.split(u'\n'))
        std::fprintf(stderr, "QT740: %s\n", linea.toLocal8Bit().constData());
    std::fflush(stderr);
}

Contestacion porDefecto(const Peticion &p)
{
    if (p.clase != kMsgBox)
        return {vbCancel, {}};
    QList<int> botones;
    switch (p.estilo & 0x0F) {
    case vbOKCancel:
        botones = {vbOK, vbCancel};
        break;
    case vbAbortRetryIgnore:
        botones = {vbAbort, vbRetry, vbIgnore};
        break;
    case vbYesNoCancel:
        botones = {vbYes, vbNo, vbCancel};
        break;
    case vbYesNo:
        botones = {vbYes, vbNo};
        break;
    case vbRetryCancel:
        botones = {vbRetry, vbCancel};
        break;
    default:
        botones = {vbOK};
        break;
    }
    // A default beyond the buttons is the first one, as the real box does.
    const int i = (p.estilo & 0xF00) / 256;
    const int boton = botones.value(i, botones.first());
    // With nobody present, Retry could make a caller repeat the same failure endlessly, so the
    // answer becomes Cancel, or Abort where the box has no Cancel.
    if (boton == vbRetry)
        return {botones.contains(vbCancel) ? vbCancel : vbAbort, {}};
    return {boton, {}};
}

Contestacion preguntar(const Peticion &p)
{
    Registro &r = registro();
    if (r.desatendido) {
        // File and folder requests carry no text, so their title is logged instead.
        const QString texto = p.texto.isEmpty() ? p.titulo : p.texto;
        escribirError(texto);
        if (r.anotador)
            r.anotador(texto);
        return porDefecto(p);
    }
    // The script takes requests of every class, ahead of the handlers registered for one class.
    if (r.guion)
        return r.guion(p);
    if (auto it = r.manejadores.constFind(p.clase); it != r.manejadores.cend())
        return it.value()(p);
    if (r.contestador)
        return r.contestador(p);
    qCWarning(lcDialogos) << p.clase << p.titulo << p.texto;
    return sinEleccion(p);
}

int MsgBox(const QString &texto, int estilo, const QString &titulo)
{
    Peticion p;
    p.clase = kMsgBox;
    p.texto = texto;
    p.estilo = estilo;
    p.titulo = titulo;
    return preguntar(p).boton;
}

bool InputBox(const QString &texto, const QString &titulo, QString &valor)
{
    Peticion p;
    p.clase = kInputBox;
    p.texto = texto;
    p.titulo = titulo;
    p.valor = valor;
    const Contestacion c = preguntar(p);
    // On any button but OK, valor keeps what the caller passed in.
    if (c.boton != vbOK)
        return false;
    valor = c.valor;
    return true;
}

static QString
fichero(const QString &clase, const QString &titulo, const QString &inicial, const QString &filtro)
{
    Peticion p;
    p.clase = clase;
    p.titulo = titulo;
    p.valor = inicial;
    p.filtro = filtro;
    const Contestacion c = preguntar(p);
    return c.boton == vbOK ? c.valor : QString();
}

QString AbrirFichero(const QString &titulo, const QString &inicial, const QString &filtro)
{
    return fichero(kAbrirFichero, titulo, inicial, filtro);
}

QString GuardarFichero(const QString &titulo, const QString &inicial, const QString &filtro)
{
    return fichero(kGuardarFichero, titulo, inicial, filtro);
}

QString ElegirCarpeta(const QString &titulo, const QString &inicial)
{
    return fichero(kCarpeta, titulo, inicial, {});
}

} // namespace Dialogos
