#pragma once
// The option windows of a group (advanced options, operators, VAT of the
// departments) and the VAT window of a section live in a library above the
// group editors and the group tree. Each registers here how it is opened;
// the editors and the tree open them through these calls, which do nothing
// while no window is registered.

#include <QString>

#include <functional>

class Grupo;
class QObject;
class QWidget;

// What an option window uses of the group editor that opens it.
class PadreOpciones
{
public:
    virtual ~PadreOpciones() = default;

    // The text of the editor's name box: the group's name, for captions.
    virtual QString txNombre() const = 0;
    // The editor's place on the screen and the top of its device list
    // (LasBzas) inside it, in pixels: the windows open over the list.
    virtual int Top() const = 0;
    virtual int Left() const = 0;
    virtual int Width() const = 0;
    virtual int LasBzasTop() const = 0;
    // Called once when an option window closes: cambio is true when the
    // user accepted, so the editor marks the group changed and to be sent.
    virtual void QuitarHijo(QObject *ob, bool cambio) = 0;
    // The closing window gives the focus back to its opener.
    virtual void SetFocus() = 0;
};

namespace VentanasOpciones {

enum class Ventana { Avanzadas, Operadores, IvaDepartamentos };

// Opens the window on the group the editor shows; the editor owns it (the
// editor must be a QWidget) and is called back through QuitarHijo.
using Abridor = std::function<void(Grupo &gpo, PadreOpciones &dad)>;
// Registers (or with an empty function removes) a window's opener.
void Registrar(Ventana v, Abridor abrir);
// Runs the opener; false when none is registered.
bool Abrir(Ventana v, Grupo &gpo, PadreOpciones &dad);

// The VAT window of a section, opened from the group tree with the
// section's number; dad owns it and is not called back.
using AbridorSeccion = std::function<void(int sec, QWidget *dad)>;
void RegistrarIvaSeccion(AbridorSeccion abrir);
bool AbrirIvaSeccion(int sec, QWidget *dad);

} // namespace VentanasOpciones
