#include "Dialogos.h"

#include <QApplication>
#include <QFileDialog>
#include <QHash>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace Dialogos {
namespace {

struct Registro
{
    QHash<QString, Manejador> manejadores;
    Manejador guion;
};

Registro &registro()
{
    static Registro r;
    return r;
}

QWidget *ventanaActiva()
{
    return QApplication::activeWindow();
}

QString tituloDe(const Peticion &p)
{
    return p.titulo.isEmpty() ? QStringLiteral("QT740") : p.titulo;
}

Contestacion mensajeReal(const Peticion &p)
{
    QMessageBox box(ventanaActiva());
    box.setWindowTitle(tituloDe(p));
    box.setText(p.texto);
    switch (p.estilo & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct B
    {
        QMessageBox::StandardButton qt;
        int vb;
    };
    QList<B> botones;
    switch (p.estilo & 0x0F) {
    case vbOKCancel:
        botones = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbAbortRetryIgnore:
        botones = {{QMessageBox::Abort, vbAbort},
                   {QMessageBox::Retry, vbRetry},
                   {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        botones = {
            {QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo:
        botones = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        break;
    case vbRetryCancel:
        botones = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        break;
    default:
        botones = {{QMessageBox::Ok, vbOK}};
        break;
    }
    for (const B &b : botones)
        box.addButton(b.qt);
    const int porDefecto = (p.estilo & 0xF00) / 256;
    if (porDefecto < botones.size())
        box.setDefaultButton(botones[porDefecto].qt);
    box.exec();
    const auto pulsado = box.standardButton(box.clickedButton());
    for (const B &b : botones)
        if (b.qt == pulsado)
            return {b.vb, {}};
    // Closed with Escape or the title bar: the cancelling answer.
    return {botones.size() == 1 ? vbOK : (p.estilo & 0x0F) == vbYesNo ? vbNo : vbCancel, {}};
}

Contestacion entradaReal(const Peticion &p)
{
    bool ok = false;
    const QString v = QInputDialog::getText(
        ventanaActiva(), tituloDe(p), p.texto, QLineEdit::Normal, p.valor, &ok);
    return {ok ? vbOK : vbCancel, ok ? v : QString()};
}

Contestacion ficheroReal(const Peticion &p)
{
    QString v;
    if (p.clase == kAbrirFichero)
        v = QFileDialog::getOpenFileName(ventanaActiva(), tituloDe(p), p.valor, p.filtro);
    else if (p.clase == kGuardarFichero)
        v = QFileDialog::getSaveFileName(ventanaActiva(), tituloDe(p), p.valor, p.filtro);
    else
        v = QFileDialog::getExistingDirectory(ventanaActiva(), tituloDe(p), p.valor);
    return {v.isEmpty() ? vbCancel : vbOK, v};
}

} // namespace

void registrar(const QString &clase, Manejador manejador)
{
    registro().manejadores.insert(clase, std::move(manejador));
}

void instalarGuion(Manejador guion)
{
    registro().guion = std::move(guion);
}

Contestacion preguntar(const Peticion &p)
{
    Registro &r = registro();
    if (r.guion)
        return r.guion(p);
    if (auto it = r.manejadores.constFind(p.clase); it != r.manejadores.cend())
        return it.value()(p);
    if (p.clase == kInputBox)
        return entradaReal(p);
    if (p.clase == kAbrirFichero || p.clase == kGuardarFichero || p.clase == kCarpeta)
        return ficheroReal(p);
    return mensajeReal(p);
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
