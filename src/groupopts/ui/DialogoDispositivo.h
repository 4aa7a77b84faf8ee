#pragma once
// What the six per-device windows share: opened modally for one device of a
// group with editar(nom, g, nb), a caption with "#N" (the group's name) and
// "#B" (the device number plus one), the buttons Guardar (this device),
// ATodas (every device of the group, shown only when there are two or more)
// and the cancel button, and the close mode they leave: 0 nothing, 1 this
// device, 2 every device. The edited values reach the device objects only
// after the window has closed, and only with mode 1 or 2; nothing here
// touches the database.
//
// One editar per window: the openers create a fresh window for each call.

#include <QDialog>

class Dispositivo;
class Grupo;
class QPushButton;

class DialogoDispositivo : public QDialog
{
    Q_OBJECT
public:
    // True when the window closed with Guardar or ATodas and the values were
    // written. False, with no device changed, when it was cancelled or closed
    // from its title bar, when nb is not a device of g, or when the window
    // does not apply to that device.
    bool editar(const QString &nom, Grupo &g, int nb);

    int ModoCierre() const { return m_modo; }

protected:
    // Caption: a string-table tag ("TXT3949"); cancelName: the name of the
    // cancel button. The buttons are created here; the window lays them out.
    DialogoDispositivo(const QString &caption, const QString &cancelName, QWidget *parent);

    // Whether the window edits this device at all.
    virtual bool admite(const Dispositivo &) const { return true; }
    // Fills the controls from the device.
    virtual void cargar(Dispositivo &d) = 0;
    // Whether the controls may be saved; a window that refuses puts the
    // focus where the fault is.
    virtual bool aceptable() { return true; }
    // Writes the controls into a device.
    virtual void guardar(Dispositivo &d) const = 0;

    // Localises the window: run by the window once its controls exist.
    void traducir();

    Grupo *grupo() const { return m_grupo; }
    int numero() const { return m_numero; }

    QPushButton *Guardar;
    QPushButton *ATodas;
    QPushButton *Cancel;

private:
    void cerrarCon(int modo);

    QString m_caption;
    Grupo *m_grupo = nullptr;
    int m_numero = 0;
    int m_modo = 0;
};
