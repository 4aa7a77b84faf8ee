/*
 * Translates between group tree nodes and the rows behind them. An edited label passes through
 * EtiquetaAceptable, which reads and checks it, and the result goes to RenombrarFila, which writes
 * the row and lets a callback carry a changed number into other tables. The widths in AnchoNumero
 * set both the zero-filling of a stored label and the highest number accepted, so the two cannot
 * drift apart.
 */
#include "NodosArbol.h"

#include "Glob740Textos.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

using namespace Qt::Literals::StringLiterals;

namespace NodosArbol {

int AnchoNumero(int tipo)
{
    switch (tipo) {
    case Seccion:
        return 3;
    case GrupoBalanzas:
    case GrupoCajas:
        return 4;
    case Departamento:
        return 2;
    default:
        return 0;
    }
}

int MaximoNumero(int tipo)
{
    const int ancho = AnchoNumero(tipo);
    int maximo = 0;
    // One 9 is appended for each digit: width 3 runs through 9 and 99 to 999.
    for (int i = 0; i < ancho; ++i)
        maximo = maximo * 10 + 9;
    return maximo;
}

QString TextoFueraDeRango(int tipo)
{
    QString texto = GLOB740::CargaTexto(10770);
    Utiles::Reemplaza(u"#"_s, Utiles::IntTexto(MaximoNumero(tipo)), texto);
    return texto;
}

// A department key holds the section too, hence five digits against two in its label: section 12,
// department 5 is 1205 and gives "D01205".
QString ClaveNodo(int tipo, qint64 numero)
{
    switch (tipo) {
    case Seccion:
        return u"S"_s + Utiles::PadCeros(numero, 3);
    case GrupoBalanzas:
        return u"G"_s + Utiles::PadCeros(numero, 4);
    case GrupoCajas:
        return u"C"_s + Utiles::PadCeros(numero, 4);
    case Departamento:
        return u"D"_s + Utiles::PadCeros(numero, 5);
    default:
        return {};
    }
}

QString TextoEtiqueta(qint64 numero, int ancho, const QString &nombre)
{
    return u"("_s + Utiles::PadCeros(numero, ancho) + u") "_s + nombre;
}

Etiqueta LeerEtiqueta(const QString &texto)
{
    Etiqueta e;
    e.nombre = texto;
    if (!texto.startsWith(u'('))
        return e;
    const qsizetype p = texto.indexOf(u')'); // 0-based: the label's position p + 1
    // Rejects a missing ")" (-1), "()" with p = 1 and five digits with p = 6.
    if (p < 2 || p > 5)
        return e;
    const QStringView digitos = QStringView(texto).mid(1, p - 1);
    // toInt alone would also take a sign, so "(-5) x" has to be stopped here and stay a plain
    // name.
    for (QChar c : digitos)
        if (c < u'0' || c > u'9')
            return e;
    e.numero = digitos.toInt();
    e.nombre = texto.mid(p + 1).trimmed();
    return e;
}

std::optional<Etiqueta> EtiquetaAceptable(int tipo, const QString &texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    Etiqueta e = LeerEtiqueta(texto);
    if (e.numero && (e.nombre.isEmpty() || *e.numero > MaximoNumero(tipo)))
        return std::nullopt;
    return e;
}

// The range of the number is not checked here; the label is expected to have passed
// EtiquetaAceptable.
Renombre
RenombrarFila(BaseDatos &Db, const FilaNodo &Fila, const Etiqueta &e, const Arrastre &arrastre)
{
    Renombre r;
    try {
        Transaccion t;
        Recordset rs = Db.OpenRecordset(Fila.tabla);
        rs.setIndex(Fila.indice);
        rs.Seek(u"=", Fila.clave);
        if (rs.NoMatch())
            return r;
        // Taken before the row is overwritten: the label without a number and the callback both
        // need the old value.
        const int viejo = rs[Fila.campoNumero].toInt();
        const int ancho = AnchoNumero(Fila.tipo);
        rs.Edit();
        if (e.numero) {
            rs[Fila.campoNumero] = *e.numero;
            rs[Fila.campoNombre] = e.nombre;
            r.numero = *e.numero;
            r.texto = TextoEtiqueta(*e.numero, ancho, e.nombre);
        } else {
            rs[Fila.campoNombre] = e.nombre;
            r.numero = viejo;
            r.texto = TextoEtiqueta(viejo, ancho, e.nombre);
        }
        rs.Update();
        rs.Close();
        // The row already bears its new number when the callback runs. An unchanged number or an
        // empty callback skips this step.
        if (r.numero != viejo && arrastre)
            arrastre(Db, viejo, r.numero);
        t.CommitTrans();
        r.aceptado = true;
    } catch (const ErrorBD &error) {
        // numero and texto may already be filled when the write fails, so the result is reset
        // before the error goes in.
        r = Renombre{};
        r.error = error;
    }
    return r;
}

// The key fields are copied as well, so the caller must set its own values after this call and
// before Update.
void CopiarCampos(Recordset &destino, const Recordset &origen)
{
    for (int i = 0; i < destino.FieldCount(); ++i)
        destino[i] = origen[i].Value();
}

} // namespace NodosArbol
