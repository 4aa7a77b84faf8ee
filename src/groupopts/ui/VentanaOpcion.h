#pragma once
// What the three option windows of a group share: each is modeless, owned
// by the group editor that opens it (one of each kind per editor), opens
// over the editor's device list, carries the group's name in its caption,
// and reports its end once through QuitarHijo before giving the focus back.
// Closing it by its frame is cancelling.

#include "VentanasOpciones.h"

#include <QWidget>

class VentanaOpcion : public QWidget
{
    Q_OBJECT
public:
    // The opener as owner: the window dies with it, so no late report can
    // reach a closed editor.
    static QWidget *Dueno(PadreOpciones &dad) { return dynamic_cast<QWidget *>(&dad); }

protected:
    explicit VentanaOpcion(QWidget *dueno);

    // The open window of kind T owned by dad, or a new one.
    template<class T> static T *Instancia(PadreOpciones &dad)
    {
        if (QWidget *d = Dueno(dad)) {
            for (T *v : d->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly))
                if (!v->m_terminada)
                    return v;
        }
        return new T(Dueno(dad));
    }

    // Keeps the opener, places the window 48 pixels below the top of the
    // opener's device list, centred on the opener, puts the group's name
    // for "#N" in the caption and shows the window.
    void Mostrar(PadreOpciones &dad);
    // Reports the end to the opener (cambio: accepted), gives it the focus
    // back and closes; only the first call counts.
    void Terminar(bool cambio);

    void closeEvent(QCloseEvent *ev) override;
    void changeEvent(QEvent *ev) override;

    PadreOpciones *m_dad = nullptr;

private:
    QString m_titulo; // the caption before "#N" is replaced
    bool m_terminada = false;
};
