/*
 * Shows and prints the totals of kind 21, adding an operator filter to what VisorTotales provides.
 * A change of period or operator ends in CargarVista, which builds the filter and passes it with
 * the columns to MostrarVista. GrupoMovido fills the operator list from the current group or from
 * the whole OPERS table, and operador reads the code back out of the chosen entry's text. m_opers,
 * opened in the constructor and closed in closeEvent, supplies the names.
 */
#include "V_ColOpH.h"

#include "Glob740AjustesRutas.h"
#include "Glob740Grupos.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "NavegadorRegistros.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "db/DBEngine.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

V_ColOpH::V_ColOpH(QWidget *parent)
    : VisorTotales(u"V_ColOpH"_s, QString(), parent)
{
    Label1->setText(u"TXT8001"_s);
    Label3->setText(u"TXT8002"_s);
    AllSec->setText(u"TXT8207"_s);
    AllGrp->setText(u"TXT8206"_s);
    Label2 = Nombrados::Control<QLabel>(panel, u"Label2"_s, u"TXT8003"_s);
    ListOpe = Nombrados::Control<QComboBox>(panel, u"ListOpe"_s);
    ListOpe->setMinimumWidth(200);
    AllOpe = Nombrados::Control<QCheckBox>(panel, u"AllOpe"_s, u"TXT8303"_s);
    AllOpe->setChecked(true);
    ListOpe->hide();
    FilaPropia->addWidget(Label2);
    FilaPropia->addWidget(ListOpe);
    FilaPropia->addWidget(AllOpe);
    FilaPropia->addStretch(1);
    rep.Tag = u"215"_s;

    // clicked and activated answer only to the user, so the refilling of the list in GrupoMovido
    // does not load the view through these connections.
    connect(AllOpe, &QCheckBox::clicked, this, [this] {
        ListOpe->setVisible(!AllOpe->isChecked());
        CargarVista();
    });
    connect(ListOpe, &QComboBox::activated, this, [this] {
        if (m_link != 0)
            CargarVista();
    });

    // The operators' names come from the window's own handle on the
    // database, open while the window lives.
    Proteger([this] {
        m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        m_opers = m_db.OpenRecordset(u"OPERS"_s, {}, Recordset::dbOpenTable);
        // entrada's Seek looks codes up through this index. If the table could not be opened, the
        // isOpen tests below do without its names and entries.
        m_opers.setIndex(u"CODOPE"_s);
    });
    // Comes last, once the operator controls exist and the opening of the table has been tried.
    Cargar();
}

void V_ColOpH::IntvHandle(int, qint32 Link)
{
    // A Link of 0 is kept too, but then CargarVista returns at once.
    m_link = Link;
    CargarVista();
}

std::optional<qint32> V_ColOpH::operador() const
{
    // No value means no operator filter; an empty list gives the same result as a checked AllOpe.
    if (AllOpe->isChecked() || ListOpe->currentIndex() < 0)
        return std::nullopt;
    // Entries begin with the code padded to four digits, so "0012  NAME" gives 12. A change to the
    // entry text in entrada or GrupoMovido has to be matched here.
    return ListOpe->currentText().left(4).toInt();
}

void V_ColOpH::CargarVista()
{
    if (m_link == 0)
        return;
    GESTTOT::FiltroVista f = FiltroBase(21);
    f.Operador = operador();
    const QString moneda = GLOB740::MascaraMoneda(Moneda());
    // The flag closing each of the first three columns is set only while the matching "all" box is
    // checked, that is, while the rows can differ in that code.
    const QList<Columna> columnas = {
        {GLOB740::CargaTexto(10352), u"000"_s, 400, AllSec->isChecked()},
        {GLOB740::CargaTexto(10353), u"0000"_s, 540, AllGrp->isChecked()},
        {GLOB740::CargaTexto(10354), u"0000"_s, 700, AllOpe->isChecked()},
        {GLOB740::CargaTexto(10355), u"00"_s, 400, true},
        {GLOB740::CargaTexto(10357), QString(), 600, true},
        {GLOB740::CargaTexto(10358), u"#,##0.000"_s, 800, true},
        {GLOB740::CargaTexto(10359), moneda, 1200, true},
        {GLOB740::CargaTexto(10360), moneda, 900, true},
    };
    MostrarVista(f, columnas);
}

QString V_ColOpH::entrada(qint32 codigo)
{
    QString nombre;
    // An unknown code or a closed table still yields an entry, with the code and an empty name, so
    // the operator can be chosen all the same.
    if (m_opers.isOpen()) {
        m_opers.Seek(u"=", codigo);
        if (!m_opers.NoMatch())
            nombre = m_opers[u"NOMOPE"].toString();
    }
    return Utiles::PadCeros(codigo, 4) + u"  "_s + nombre;
}

void V_ColOpH::GrupoMovido()
{
    ListOpe->clear();
    Proteger([this] {
        if (AllGrp->isChecked()) {
            if (m_opers.isOpen())
                for (m_opers.MoveFirst(); !m_opers.Eof(); m_opers.MoveNext())
                    ListOpe->addItem(Utiles::PadCeros(m_opers[u"CODOPE"].toInt(), 4) + u"  "_s +
                                     m_opers[u"NOMOPE"].toString());
        } else if (DbGrp->HayFila()) {
            Recordset &g = DbGrp->recordset();
            // The slots' code columns alternate with their apprentice flags
            // from OP01_C on.
            int primera = -1;
            // The first slot is found by name, so it may stand at any column; without OP01_C
            // primera stays -1 and the loop below adds nothing.
            for (int i = 0; i < g.FieldCount() && primera < 0; ++i)
                if (g.Fields(i).Name().compare(u"OP01_C"_s, Qt::CaseInsensitive) == 0)
                    primera = i;
            const int n = GLOB740::MaxOperadoresGrupo(g[u"TIPO"].toInt());
            for (int i = 1; primera >= 0 && i <= n; ++i) {
                // With OP01_C at column 5, slots 1, 2 and 3 are columns 5, 7 and 9. The test that
                // follows ends the loop when the record has fewer columns than the group's type
                // allows for.
                const int c = primera + 2 * (i - 1);
                if (c >= g.FieldCount())
                    break;
                const qint32 codigo = g.Fields(c).Value().toInt();
                if (codigo > 0)
                    ListOpe->addItem(entrada(codigo));
            }
        }
    });
    if (ListOpe->count() > 0)
        ListOpe->setCurrentIndex(0);
}

void V_ColOpH::TodasSecciones()
{
    // The group navigator offers every group, or the section's; its move
    // refills the operators and loads the view.
    GruposDeSeccion(AllSec->isChecked());
}

void V_ColOpH::Imprimir()
{
    // Built as in CargarVista, so the report follows the operator chosen at this moment.
    const GESTTOT::FiltroVista f = [this] {
        GESTTOT::FiltroVista x = FiltroBase(21);
        x.Operador = operador();
        return x;
    }();
    Informe r = Informe::Listado(u"TTOPHOR.RPT"_s, windowTitle());
    r.Destination = rep.Destination;
    r.PrintFileName = rep.PrintFileName;
    r.Tag = rep.Tag;
    rep = r;
    // Selection and formulas come after rep = r, which would otherwise overwrite them.
    rep.SelectionFormula = GESTTOT::SeleccionInforme(f);
    FormulasComunes();
    rep.TextosInforme(5);
    rep.Action(1);
}

void V_ColOpH::closeEvent(QCloseEvent *e)
{
    // The recordset is closed before the database it was opened from, and the base class gets the
    // event last.
    m_opers.Close();
    m_db.Close();
    VisorTotales::closeEvent(e);
}
