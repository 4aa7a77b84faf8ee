/*
 * Edits a section's VAT on a copy of its record. editar reads the section before it looks for a
 * window, so a failed or refused read leaves the screen as it was. Cargar keeps the record and
 * fills the grids, and AceptarClick lays the grid values over a copy, stores it and closes only on
 * success.
 */
#include "EdIvaSeccs.h"

#include "Glob740Base.h"
#include "Glob740Traducir.h"
#include "RejillasIva.h"
#include "Utiles.h"
#include "db/ErrorBD.h"

#include <QPushButton>
#include <QTableWidget>

namespace {
constexpr int kFilasVisibles = 6;
}

EdIvaSeccs::EdIvaSeccs(QWidget *dueno)
    : QWidget(dueno, Qt::Window)
    , Rejillas(new RejillasIva(this, false, kFilasVisibles))
    , GrdTpos(Rejillas->GrdTpos)
    , GrdDeps(Rejillas->GrdDeps)
    , Aceptar(Rejillas->Aceptar)
    , Cancelar(Rejillas->Cancelar)
{
    setObjectName(QStringLiteral("EdIvaSeccs"));
    // The window destroys itself on closing, so the pointer editar returns must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("TXT4065"));

    GLOB740::TraducirForm(this);
    m_titulo = windowTitle();

    connect(Aceptar, &QPushButton::clicked, this, &EdIvaSeccs::AceptarClick);
    // Cancelling, or closing by the frame, writes nothing.
    connect(Cancelar, &QPushButton::clicked, this, &QWidget::close);
}

EdIvaSeccs *EdIvaSeccs::editar(int sec, QWidget *dad)
{
    IvaSeccion::Seccion s;
    try {
        if (!IvaSeccion::Leer(sec, s))
            return nullptr;
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        return nullptr;
    }
    // One window per opener: a second opening shows the new section in it.
    EdIvaSeccs *v = nullptr;
    // A closed window can remain a child until its deferred deletion runs, so only a visible one
    // is reused.
    if (dad) {
        for (EdIvaSeccs *w : dad->findChildren<EdIvaSeccs *>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                v = w;
    }
    if (!v)
        v = new EdIvaSeccs(dad);
    v->Cargar(s);
    v->show();
    v->raise();
    return v;
}

void EdIvaSeccs::Cargar(const IvaSeccion::Seccion &s)
{
    // The whole record is kept because the grids hold only rates and types.
    m_sec = s;
    QStringList etiquetas;
    std::vector<int> tipos;
    for (const IvaSeccion::Departamento &d : s.departamentos) {
        etiquetas << Utiles::PadCeros(d.numero, 2);
        tipos.push_back(d.tipo);
    }
    Rejillas->Cargar(s.tasas, etiquetas, tipos);
    QString titulo = m_titulo;
    Utiles::Reemplaza(QStringLiteral("#N"),
                      Utiles::PadCeros(s.numero, 2) + QStringLiteral("  ") + s.nombre,
                      titulo);
    setWindowTitle(titulo);
}

void EdIvaSeccs::AceptarClick()
{
    const EditorIVA &e = Rejillas->editor;
    // Working on a copy leaves m_sec as it was read if Guardar fails.
    IvaSeccion::Seccion s = m_sec;
    for (int i = 1; i <= EditorIVA::kTipos; ++i)
        s.tasas[std::size_t(i - 1)] = e.valorTasa(i);
    // Row r is departamentos[r], the order in which Cargar filled the grid.
    for (std::size_t r = 0; r < s.departamentos.size(); ++r)
        s.departamentos[r].tipo = e.valorTipo(int(r));
    try {
        IvaSeccion::Guardar(s);
    } catch (const ErrorBD &ex) {
        GLOB740::MensajeErrorBD(ex);
        return;
    }
    close();
}
