/*
 * Builds a waiting notice of three centred lines, the last in bold, and has their tags translated
 * once all of them exist.
 */
#include "Espere.h"

#include "Glob740Traducir.h"

#include <QLabel>
#include <QVBoxLayout>

// CustomizeWindowHint drops the default title bar buttons, and only the title is asked for again,
// so there is no close button.
Espere::Espere(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Espere"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(24, 18, 24, 18);
    auto linea = [this, raiz](const QString &nombre, const QString &tag) {
        auto *l = new QLabel(tag, this);
        l->setObjectName(nombre);
        l->setAlignment(Qt::AlignCenter);
        raiz->addWidget(l);
        return l;
    };
    Label1 = linea(QStringLiteral("Label1"), QStringLiteral("TXT5001"));
    Label2 = linea(QStringLiteral("Label2"), QStringLiteral("TXT5002"));
    Label3 = linea(QStringLiteral("Label3"), QStringLiteral("TXT5003"));
    QFont negrita = Label3->font();
    negrita.setBold(true);
    Label3->setFont(negrita);
    GLOB740::TraducirForm(this);
}
