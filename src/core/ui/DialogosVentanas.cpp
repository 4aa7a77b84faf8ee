/*
 * Turns a Dialogos request into a Qt window and the user's choice back into a Contestacion. Once
 * instalar has handed contestar to the service, contestar picks the window by clase: an input box,
 * a file chooser or, for every other kind, a message box. Nothing is kept between requests.
 */
#include "DialogosVentanas.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace DialogosVentanas {
namespace {

using namespace Dialogos;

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
    // The style packs separate choices into one number: bits 0x70 pick the icon, 0x0F the buttons
    // and 0xF00 the default button.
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
    // This is a zero-based place in botones, so the order of the lists above matters: 0x100 / 256
    // = 1 makes the second button the default. A place past the end, such as 2 with two buttons,
    // sets none.
    const int porDefecto = (p.estilo & 0xF00) / 256;
    if (porDefecto < botones.size())
        box.setDefaultButton(botones[porDefecto].qt);
    box.exec();
    // Without a clicked button this is NoButton, which matches no entry, and sinEleccion supplies
    // the answer.
    const auto pulsado = box.standardButton(box.clickedButton());
    for (const B &b : botones)
        if (b.qt == pulsado)
            return {b.vb, {}};
    return sinEleccion(p);
}

Contestacion entradaReal(const Peticion &p)
{
    bool ok = false;
    const QString v = QInputDialog::getText(
        ventanaActiva(), tituloDe(p), p.texto, QLineEdit::Normal, p.valor, &ok);
    // The flag, not the text, tells the cases apart: an empty text that was accepted still answers
    // vbOK.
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
    // The choosers have no accepted flag; an empty path is how they report a cancel.
    return {v.isEmpty() ? vbCancel : vbOK, v};
}

} // namespace

void instalar()
{
    Dialogos::instalarContestador(&contestar);
}

Contestacion contestar(const Peticion &p)
{
    if (p.clase == kInputBox)
        return entradaReal(p);
    if (p.clase == kAbrirFichero || p.clase == kGuardarFichero || p.clase == kCarpeta)
        return ficheroReal(p);
    return mensajeReal(p);
}

} // namespace DialogosVentanas
