/*
 * Runs one modal edit of a device. editar finds the device, has the subclass fill the controls,
 * blocks in exec and only then hands the values over through guardar, while the buttons merely
 * leave a mode through cerrarCon. A subclass must have run traducir before editar, because the
 * title is built from the caption stored there.
 */
#include "DialogoDispositivo.h"

#include "Glob740Traducir.h"
#include "Grupo.h"
#include "Utiles.h"

#include <QPushButton>

DialogoDispositivo::DialogoDispositivo(const QString &caption,
                                       const QString &cancelName,
                                       QWidget *parent)
    : QDialog(parent)
    , Guardar(new QPushButton(QStringLiteral("TXT3941"), this))
    , ATodas(new QPushButton(QStringLiteral("TXT3942"), this))
    , Cancel(new QPushButton(QStringLiteral("TXT0013"), this))
{
    setWindowTitle(caption);
    Guardar->setObjectName(QStringLiteral("Guardar"));
    ATodas->setObjectName(QStringLiteral("ATodas"));
    Cancel->setObjectName(cancelName);
    // Enter belongs to the controls (lists, grids, lines): no button is the
    // default one.
    for (QPushButton *b : {Guardar, ATodas, Cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Guardar, &QPushButton::clicked, this, [this] { cerrarCon(1); });
    connect(ATodas, &QPushButton::clicked, this, [this] { cerrarCon(2); });
    connect(Cancel, &QPushButton::clicked, this, [this] { cerrarCon(0); });
}

void DialogoDispositivo::traducir()
{
    GLOB740::TraducirForm(this);
    // Kept with its marks, since editar replaces them in the visible title.
    m_caption = windowTitle();
}

void DialogoDispositivo::cerrarCon(int modo)
{
    // A refused save leaves the window open and m_modo at 0.
    if (modo != 0 && !aceptable())
        return;
    m_modo = modo;
    done(modo);
}

bool DialogoDispositivo::editar(const QString &nom, Grupo &g, int nb)
{
    Dispositivo *d = g.LasBalanzas.Item(Utiles::IntTexto(nb));
    if (!d || !admite(*d))
        return false;
    m_grupo = &g;
    m_numero = nb;
    // Closing by the frame never passes through cerrarCon, so this 0 makes it count as cancelled.
    m_modo = 0;
    // The number first, so that a "#B" in the group's name stays as typed.
    QString titulo = m_caption;
    Utiles::Reemplaza(QStringLiteral("#B"), Utiles::IntTexto(nb + 1), titulo);
    Utiles::Reemplaza(QStringLiteral("#N"), nom, titulo);
    setWindowTitle(titulo);
    ATodas->setVisible(g.LasBalanzas.Count() > 1);
    cargar(*d);

    exec();

    if (m_modo == 0)
        return false;
    for (Dispositivo &e : g.LasBalanzas) {
        // A device without a Numero matches no nb and is written only in mode 2.
        const bool esEste =
            e.Numero.isValid() && !e.Numero.isNull() && Utiles::VarEntero(e.Numero) == nb;
        if (m_modo == 2 || esEste)
            guardar(e);
    }
    return true;
}
