/*
 * Carries a group's VAT rates and department types into a pair of grids and back. editar keeps a
 * pointer to the caller's group, not a copy, so the group must outlive the window. Nothing reaches
 * it until AceptarClick, which writes the rates, then the types, and ends with Terminar(true);
 * cancelling ends with Terminar(false).
 */
#include "EdIvaDept.h"

#include "Glob740Grupos.h"
#include "Glob740Traducir.h"
#include "Grupo.h"
#include "RejillasIva.h"
#include "Utiles.h"

#include <QPushButton>
#include <QTableWidget>

EdIvaDept::EdIvaDept(QWidget *dueno)
    : VentanaOpcion(dueno)
    , Rejillas(new RejillasIva(this, true, 0))
    , GrdTpos(Rejillas->GrdTpos)
    , GrdDeps(Rejillas->GrdDeps)
    , Aceptar(Rejillas->Aceptar)
    , Cancelar(Rejillas->Cancelar)
{
    setObjectName(QStringLiteral("EdIvaDept"));
    setWindowTitle(QStringLiteral("TXT4065"));

    GLOB740::TraducirForm(this);

    connect(Aceptar, &QPushButton::clicked, this, &EdIvaDept::AceptarClick);
    connect(Cancelar, &QPushButton::clicked, this, [this] { Terminar(false); });
}

EdIvaDept *EdIvaDept::editar(Grupo &gpo, PadreOpciones &dad)
{
    EdIvaDept *v = Instancia<EdIvaDept>(dad);
    v->m_gpo = &gpo;
    const int n = GLOB740::MaxDepartamentosGrupo(gpo.tipo);
    std::array<double, EditorIVA::kTipos> tasas{};
    // The group counts types from 1 and the array from 0: type 1 goes to index 0.
    for (int i = 1; i <= EditorIVA::kTipos; ++i)
        tasas[std::size_t(i - 1)] = gpo.TipoIVA(i);
    QStringList etiquetas, nombres;
    std::vector<int> tipos;
    for (int d = 1; d <= n; ++d) {
        etiquetas << Utiles::PadCeros(d, 2);
        nombres << gpo.NombreDepartamento(d);
        tipos.push_back(gpo.IVADepartam(d));
    }
    v->Rejillas->Cargar(tasas, etiquetas, tipos, nombres);
    v->Mostrar(dad);
    return v;
}

void EdIvaDept::AceptarClick()
{
    const EditorIVA &e = Rejillas->editor;
    // The editor's rates are read as wider values and narrowed to float for the group.
    for (int i = 1; i <= EditorIVA::kTipos; ++i)
        m_gpo->setTipoIVA(i, float(e.valorTasa(i)));
    // An empty type reads 0, which the group refuses: that department keeps
    // its type.
    for (int d = 1; d <= e.departamentos(); ++d)
        m_gpo->setIVADepartam(d, qint16(e.valorTipo(d - 1)));
    Terminar(true);
}
