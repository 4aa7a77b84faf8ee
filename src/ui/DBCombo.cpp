#include "DBCombo.h"

#include "Glob740Base.h"
#include "Utiles.h"

DBCombo::DBCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void DBCombo::setRecordSource(const QString &origen, const QVariantList &parametros)
{
    m_origen = origen;
    m_parametros = parametros;
}

void DBCombo::Refresh()
{
    clear();
    m_valores.clear();
    if (m_origen.isEmpty())
        return;
    Recordset rs;
    GLOB740::AbrirConsulta(rs, m_origen, m_parametros);
    struct Cierre
    {
        Recordset &rs;
        ~Cierre() { GLOB740::CerrarTabla(rs); }
    } cierre{rs};
    QStringList textos;
    QVariantList valores;
    for (; !rs.Eof(); rs.MoveNext()) {
        valores.append(rs[m_columna].Value());
        textos.append(Utiles::VarTexto(rs[m_campo].Value()));
    }
    m_valores = valores;
    addItems(textos);
    setCurrentIndex(-1);
}

QString DBCombo::BoundText() const
{
    const int i = currentIndex();
    return i >= 0 && i < m_valores.size() ? Utiles::VarTexto(m_valores[i]) : QString();
}

void DBCombo::setBoundText(const QString &texto)
{
    for (int i = 0; i < m_valores.size(); ++i)
        if (Utiles::VarTexto(m_valores[i]) == texto) {
            setCurrentIndex(i);
            return;
        }
    setCurrentIndex(-1);
}
