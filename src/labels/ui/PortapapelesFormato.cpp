/*
 * Moves a label format between the ListaCampos in memory and the system clipboard. Both ways
 * prepare the text in local strings first, so a refusal leaves the clipboard or the format as it
 * was.
 */
#include "PortapapelesFormato.h"

#include "Dialogos.h"
#include "Glob740Textos.h"

#include <QClipboard>
#include <QGuiApplication>

namespace PortapapelesFormato {

namespace {

void noAdecuados()
{
    Dialogos::MsgBox(GLOB740::CargaTexto(10515), Dialogos::vbExclamation);
}

} // namespace

bool Copiar(const Etiquetas::ListaCampos &lista)
{
    QString texto;
    if (!lista.TextoCopia(texto)) {
        noAdecuados();
        return false;
    }
    QGuiApplication::clipboard()->setText(texto);
    return true;
}

bool Pegar(Etiquetas::ListaCampos &lista, Recordset &RsJuegos)
{
    QString campos, juego;
    // Read before the question below, so the user is never asked to give up changes for a text
    // that would be refused.
    if (!Etiquetas::ListaCampos::LeePortapapeles(
            QGuiApplication::clipboard()->text(), campos, juego)) {
        noAdecuados();
        return false;
    }
    // An unchanged format is replaced without asking.
    if (lista.Modificado &&
        Dialogos::MsgBox(GLOB740::CargaTexto(10511), Dialogos::vbOKCancel) != Dialogos::vbOK)
        return false;
    lista.CargaCampos(campos, juego, RsJuegos);
    // The pasted format differs from the stored one until it is saved.
    lista.Modificado = true;
    return true;
}

} // namespace PortapapelesFormato
