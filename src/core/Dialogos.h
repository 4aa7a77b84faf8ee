#pragma once
// The one way the program asks the user anything: message boxes, input boxes,
// file choosers, print dialogs and the program's own dialogs (MyMsgBox.Decide,
// QueHacemos.Pregunta). Every request is a Peticion; a handler registered for
// its kind answers it, else the installed answerer. Tests install a script
// that answers every request and records it, so no test ever waits on a
// modal window.

#include <QString>
#include <QStringList>

#include <functional>

namespace Dialogos {

// Message box styles and answers, with the values the original program used,
// so styles can be added together (buttons + icon + default button).
enum Estilo : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum Boton : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// Kinds of request. Windows of the program may register further kinds.
inline const QString kMsgBox = QStringLiteral("MsgBox");
inline const QString kInputBox = QStringLiteral("InputBox");
inline const QString kAbrirFichero = QStringLiteral("AbrirFichero");
inline const QString kGuardarFichero = QStringLiteral("GuardarFichero");
inline const QString kCarpeta = QStringLiteral("Carpeta");
inline const QString kImprimir = QStringLiteral("Imprimir");

struct Peticion
{
    QString clase;        // one of the kinds above, or a window's own ("MyMsgBox.Decide")
    QString texto;        // the message or prompt
    QString titulo;       // window caption; empty: the program's name
    int estilo = 0;       // Estilo values for message boxes
    QString valor;        // initial value: input text, file name, folder
    QString filtro;       // file chooser filter ("Macros (*.AUT)")
    QStringList opciones; // extra texts a dialog shows (button captions...)
};

struct Contestacion
{
    int boton = vbCancel; // Boton value; vbOK / vbCancel for the other kinds
    QString valor;        // text typed, file or folder chosen
};

using Manejador = std::function<Contestacion(const Peticion &)>;

// Registers the real dialog for a kind (the program's own dialogs do this
// at start-up); an empty function takes it away.
void registrar(const QString &clase, Manejador manejador);

// Answers every kind that has no handler of its own: the real message
// boxes, input boxes and file choosers of the UI library, installed when the
// program starts. This service itself shows no window, so code without
// widgets can ask questions; until an answerer is installed every request
// is logged and gets the answer of a dialog closed without a choice.
void instalarContestador(Manejador contestador);

// Tests: answers every request instead of the real dialogs. An empty
// function restores the real dialogs.
void instalarGuion(Manejador guion);

// The answer of a dialog closed without a choice (Escape or the title bar):
// No for yes/no, Cancel for the other boxes with a cancelling button and
// for the other kinds, OK for a box with only OK.
Contestacion sinEleccion(const Peticion &p);

Contestacion preguntar(const Peticion &p);

// --- Unattended runs -------------------------------------------------------
// A run started with a process file on the command line has nobody to answer.
// While the unattended mode is on, no request reaches a handler, the
// answerer or a test script: its text is written to standard error and
// handed to the noter (the runner's trace), and it gets porDefecto's answer.
void fijarDesatendido(bool si);
bool desatendido();
// Receives the text of every request made in the unattended mode; an empty
// function takes it away. The runner of the automatic processes sets it
// for the time of its run.
void fijarAnotador(std::function<void(const QString &texto)> anotador);

// Writes a text to standard error as an unattended run reports it: each of
// its lines after "QT740: ", in the terminal's encoding.
void escribirError(const QString &texto);

// The answer an unattended request gets: a message box's default button
// (Retry never, which would ask again for ever: the box's cancelling button
// instead); every other kind is a question without a safe default and gets
// Cancel, so the step that asked fails.
Contestacion porDefecto(const Peticion &p);

// Shorthands for the common kinds.
int MsgBox(const QString &texto, int estilo = vbOKOnly, const QString &titulo = {});
// True when accepted; valor holds the initial text and receives the answer.
bool InputBox(const QString &texto, const QString &titulo, QString &valor);
// Empty when cancelled.
QString AbrirFichero(const QString &titulo, const QString &inicial, const QString &filtro);
QString GuardarFichero(const QString &titulo, const QString &inicial, const QString &filtro);
QString ElegirCarpeta(const QString &titulo, const QString &inicial);

} // namespace Dialogos
