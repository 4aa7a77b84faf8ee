#pragma once
// Run-time state of module GLOB740 that the windows share and the main
// window keeps: the running on-line captures and the screen height left
// free under the main window's panel.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace GLOB740 {

// The running on-line capture windows (each implements OnLineIf), keyed by
// the group code as four digits ("0012"). A capture leaves the collection
// when it has stopped; a window destroyed without leaving it counts as gone.
// Every change is announced, so that closing the program can wait for the
// last capture to go without polling.
class ColeccionCapturas : public QObject
{
    Q_OBJECT
public:
    void insert(const QString &clave, QWidget *captura);
    void remove(const QString &clave);
    void clear();
    QList<QPointer<QWidget>> values() const;

signals:
    // A capture came, left or was destroyed.
    void cambio();

private:
    // A window destroyed while still in the collection leaves it.
    void olvidar(QObject *captura);

    QMap<QString, QPointer<QWidget>> m_capturas;
};

extern ColeccionCapturas CapturasActivas;

// How many captures of CapturasActivas are still there.
int CapturasEnMarcha();

// The screen height free above the main window's bottom band, in pixels
// (the widgets' unit); browsers size themselves with it. Set when the main
// window loads.
extern int AltoLibre;

} // namespace GLOB740
