/*
 * Builds the window shared by the inventory and order exports. Typed text becomes part of the
 * selection only when a box is left: alSalirDeSeleccion parses it into m_grupo, m_desde or
 * m_hasta, and filtro() returns those stored values, not the text. Typing in the group box only
 * refreshes the name beside it.
 */
#include "XporDocumentos.h"

#include "Conversiones.h"
#include "ExportacionStock.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Textos.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <limits>

using namespace Qt::StringLiterals;

// The flag decides the export class, the object name and the title; the layout and the text
// numbers are the same for both kinds.
XporDocumentos::XporDocumentos(bool pedidos, QWidget *parent)
    : VentanaExportacion(pedidos ? ExportacionStock::Clase::Pedidos
                                 : ExportacionStock::Clase::Inventarios,
                         10429,
                         10430,
                         10432,
                         6,
                         parent)
{
    setObjectName(pedidos ? u"XporPed"_s : u"XporInv"_s);
    setWindowTitle(pedidos ? u"TXT8700"_s : u"TXT8600"_s);
    TxtGrp = Nombrados::Control<QLineEdit>(this, u"TxtGrp"_s);
    TxtGrp->setToolTip(u" Grupo de Balanzas "_s);
    LbGru = Nombrados::Control<QLabel>(this, u"LbGru"_s);
    // A label paints no background of its own by default; without this the yellow set by
    // pintarSeleccion would not show on it.
    LbGru->setAutoFillBackground(true);
    TxtF1 = Nombrados::Control<QLineEdit>(this, u"TxtF1"_s);
    TxtF1->setToolTip(u" Fecha Inicial "_s);
    TxtFf = Nombrados::Control<QLineEdit>(this, u"TxtFf"_s);
    TxtFf->setToolTip(u" Fecha Final "_s);
    campos->addWidget(Nombrados::Control<QLabel>(this, u"Label3"_s, u"TXT8601"_s), 0, 0);
    campos->addWidget(TxtGrp, 0, 1);
    campos->addWidget(LbGru, 0, 2, 1, 2);
    campos->addWidget(Nombrados::Control<QLabel>(this, u"Label1"_s, u"TXT0004"_s), 1, 0);
    campos->addWidget(TxtF1, 1, 1);
    campos->addWidget(Nombrados::Control<QLabel>(this, u"Label2"_s, u"TXT0005"_s), 1, 2);
    campos->addWidget(TxtFf, 1, 3);
    Borrar->setText(u"TXT8603"_s);
    LbGru->setText(GLOB740::CargaTexto(10403));
    connect(TxtGrp, &QLineEdit::textChanged, this, &XporDocumentos::TxtGrp_Change);
    iniciar({TxtGrp, TxtF1, TxtFf});
}

ExportacionStock::Filtro XporDocumentos::filtro() const
{
    // Filled by position, so it depends on the order of Filtro's members; the third stays empty
    // because this window has no box for it.
    return {m_desde, m_hasta, {}, m_grupo};
}

// Runs on every text change, including those made by alSalirDeSeleccion when it pads or clears the
// box. It leaves m_grupo alone; an unknown code blanks the label.
void XporDocumentos::TxtGrp_Change(const QString &t)
{
    if (t.isEmpty()) {
        LbGru->setText(GLOB740::CargaTexto(10403));
        return;
    }
    // The lookup is by number, so "7" and its padded form "0007" find the same group.
    const double n = Conversiones::Val(t);
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset rs = db.OpenRecordset(u"SELECT NOMGPO FROM GRUPOS WHERE CODGPO=?"_s, {n});
    LbGru->setText(rs.Eof() ? QString() : rs[u"NOMGPO"].toString());
}

void XporDocumentos::pintarSeleccion(bool amarillo)
{
    for (QWidget *w : {static_cast<QWidget *>(TxtGrp),
                       static_cast<QWidget *>(TxtF1),
                       static_cast<QWidget *>(TxtFf),
                       static_cast<QWidget *>(LbGru)}) {
        QPalette p = w->palette();
        if (amarillo) {
            // Both roles are needed: the line edits paint with Base and the label with Window.
            p.setColor(QPalette::Base, QColor(255, 255, 0));
            p.setColor(QPalette::Window, QColor(255, 255, 0));
        } else {
            // Copies the window's whole palette, which drops the yellow from both roles at once.
            p = palette();
        }
        w->setPalette(p);
    }
}

void XporDocumentos::alEntrarEnSeleccion(QWidget *)
{
    pintarSeleccion(true);
}

// w is the box being left and ahora the widget entered next. The text is parsed first, so the
// stored values are up to date before seleccionar() can run.
void XporDocumentos::alSalirDeSeleccion(QWidget *w, QWidget *ahora)
{
    if (w == TxtGrp) {
        bool ok = false;
        const QString t = TxtGrp->text().trimmed();
        const qint32 g = Conversiones::CInt(QVariant(t), &ok);
        // A code beyond 16 bits names no group: it is cleared.
        if (ok && !t.isEmpty()) {
            // Compared with the stored code, so retyping the same group does not count as a
            // change.
            if (!m_grupo || *m_grupo != g) {
                m_grupo = g;
                m_cambiada = true;
            }
            // Group 7 is shown as "0007" while m_grupo holds 7.
            TxtGrp->setText(Utiles::PadCeros(g, 4));
        } else {
            TxtGrp->clear();
            if (m_grupo) {
                m_grupo.reset();
                m_cambiada = true;
            }
        }
    } else {
        // Only TxtF1 or TxtFf may arrive here: the cast is unchecked, and whatever is not TxtF1
        // writes to m_hasta.
        QLineEdit *caja = static_cast<QLineEdit *>(w);
        std::optional<QDate> &fecha = w == TxtF1 ? m_desde : m_hasta;
        bool ok = false;
        const QDateTime d = Conversiones::CDate(caja->text(), &ok);
        if (ok && !caja->text().trimmed().isEmpty()) {
            if (!fecha || *fecha != d.date()) {
                fecha = d.date();
                m_cambiada = true;
                caja->setText(d.date().toString(u"dd/MM/yyyy"_s));
            }
        } else {
            // A blank or unreadable date removes that end of the range, which is a change only if
            // one was stored.
            caja->clear();
            if (fecha) {
                fecha.reset();
                m_cambiada = true;
            }
        }
    }
    // Moving among the three boxes keeps the highlight and postpones the selection, so a group and
    // both dates can be typed before anything is searched.
    if (ahora == TxtGrp || ahora == TxtF1 || ahora == TxtFf)
        return;
    if (m_cambiada)
        seleccionar();
    pintarSeleccion(false);
}

XporInv::XporInv(QWidget *parent)
    : XporDocumentos(false, parent)
{}

void XporInv::Mostrar(QWidget *padre)
{
    mostrar<XporInv>(padre);
}

XporPed::XporPed(QWidget *parent)
    : XporDocumentos(true, parent)
{}

void XporPed::Mostrar(QWidget *padre)
{
    mostrar<XporPed>(padre);
}
