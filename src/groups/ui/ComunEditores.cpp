/*
 * Shared steps for group editor windows, built around the caller's EdicionBase and its list of
 * open totals windows. Saving runs validation, storage, the notice to the opener and the sending
 * of changes, in that order, and a failure in the first two stops the rest. Closing is split in
 * two: PuedeCerrar only asks, and Despedir does the farewell once the window is really going.
 * Totals windows are made children of the editor, which is how Despedir later finds and closes
 * them.
 */
#include "ComunEditores.h"

#include "BrowGruposIf.h"
#include "Conversiones.h"
#include "Dialogos.h"
#include "EdicionBase.h"
#include "EnviarCambiosGrupo.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "VerFilsIf.h"
#include "db/ErrorEjecucion.h"

#include <QMenu>
#include <QWidget>

namespace ComunEditores {

namespace {
constexpr int kMsgAbandonar = 10006;
constexpr int kGrandesTotales = 17;
} // namespace

bool Guardar(QWidget *Editor,
             QWidget *Padre,
             EdicionBase &e,
             const QString &Codigo,
             const QString &Nombre,
             const std::function<QString()> &validar)
{
    const qint16 numero = Conversiones::CInt(Conversiones::Val(Codigo));
    try {
        const QString problemas = validar();
        if (!problemas.isEmpty()) {
            Dialogos::MsgBox(problemas, Dialogos::vbCritical, Editor->windowTitle());
            return false;
        }
        e.ElGrupo->SaveAs(numero, Nombre);
    } catch (const ErrorEjecucion &err) {
        // Nothing was stored: the edits and the flags stay for another try.
        GLOB740::MensajeErrorBD(err);
        return false;
    }
    BrowGruposIf::AvisarGuardado(Padre);
    EnviarCambiosGrupo(Editor, Padre, numero, e.Nuevo(), e.Banderas(), e.HayCambios);
    return true;
}

bool PuedeCerrar(QWidget *Editor, bool HayCambios)
{
    // Without changes the box is never shown; with them, any answer but Cancel lets the window
    // close.
    return !HayCambios || Dialogos::MsgBox(GLOB740::CargaTexto(kMsgAbandonar),
                                           Dialogos::vbOKCancel + Dialogos::vbExclamation,
                                           Editor->windowTitle()) != Dialogos::vbCancel;
}

void Despedir(QWidget *Editor, QPointer<QWidget> &Padre)
{
    // Menus also count as windows in Qt, so they are skipped by type.
    for (QWidget *w : Editor->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isWindow() && !qobject_cast<QMenu *>(w))
            w->close();
    BrowGruposIf::AvisarCierre(Padre);
    // Padre is a QPointer, so it reads as null if the opener has already been destroyed.
    if (Padre) {
        Padre->activateWindow();
        Padre->setFocus();
    }
    Padre = nullptr;
}

bool TotalesSinAbrir(const GLOB740::ListaFilas &Lista, const EdicionBase &e)
{
    if (e.Nuevo())
        return false;
    return !GLOB740::BuscarVerFils(Lista, e.ElGrupo->seccion, Conversiones::CLng(e.CodigoOriginal));
}

void AbrirTotales(QWidget *Editor,
                  GLOB740::ListaFilas &Lista,
                  const EdicionBase &e,
                  const QString &Nombre)
{
    if (!TotalesSinAbrir(Lista, e))
        return;
    const int seccion = e.ElGrupo->seccion;
    const qint32 codigo = Conversiones::CLng(e.CodigoOriginal);
    QWidget *ventana = GLOB740::AbrirVerFils(Lista, seccion, codigo);
    auto *filas = dynamic_cast<VerFilsIf *>(ventana);
    // The cast also gives null when no window came back, so this one test covers both cases.
    if (!filas)
        return;
    filas->RowHandle(Lista, kGrandesTotales, seccion, codigo, Nombre, 1);
    filas->Padre(Editor);
    // Reparenting replaces the window flags and hides the widget: Qt::Window keeps it a separate
    // window, and show() must come afterwards.
    if (ventana->parentWidget() != Editor)
        ventana->setParent(Editor, ventana->windowFlags() | Qt::Window);
    ventana->show();
    ventana->raise();
}

} // namespace ComunEditores
