/*
 * Turns template text into a Plantilla in one pass over its lines, with a Lector holding the
 * result so far, the line number and the open section. A [section] line chooses where the
 * following lines go: the page settings, the raw SQL, or one band, which then takes lines, rules
 * and fields. A field's value is cut further into literal texts and {values}. The first mistake
 * ends the reading: fallo notes it and its false travels up to Leer, which then gives no template
 * at all. Cargar gets the text, from disk or from the resources, and hands it to Leer.
 */
#include "Plantilla.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper has to stand before
// PlantillaInforme opens. The call matters when the resources are linked in from a static library,
// where they may not register themselves.
static void registrarRecursoInformes()
{
    Q_INIT_RESOURCE(informes);
}

namespace PlantillaInforme {
namespace {

// One Lector serves one text: nothing resets numero, banda or p. banda points into p itself, so a
// copied Lector would go on writing to the bands of the first.
struct Lector
{
    Plantilla p;
    QString error;
    int numero = 0;
    Banda *banda = nullptr; // the band being read
    bool enConsulta = false;
    bool enInforme = false;

    bool fallo(const QString &que)
    {
        error = u"%1: %2"_s.arg(numero).arg(que);
        return false;
    }

    // Finds the group by its column name in any letter case, or adds it at the end, so nesting
    // follows the first mention of each group, be it in a head or a foot. The append can move the
    // groups in memory, which invalidates older pointers to their bands.
    Grupo &grupo(const QString &campo)
    {
        for (Grupo &g : p.grupos)
            if (g.campo.compare(campo, Qt::CaseInsensitive) == 0)
                return g;
        p.grupos.append(Grupo{campo, -1, {}, {}});
        return p.grupos.last();
    }

    bool seccion(const QString &cab)
    {
        const QStringList w = cab.split(u' ', Qt::SkipEmptyParts);
        const QString n = w.value(0).toLower();
        // Cleared before grupo() can move the list; banda is taken afresh from the reference
        // grupo() returns. After a good section line just one of banda, enConsulta and enInforme
        // is set.
        banda = nullptr;
        enConsulta = enInforme = false;
        if (n == u"informe"_s && w.size() == 1)
            enInforme = true;
        else if (n == u"consulta"_s && w.size() == 1)
            enConsulta = true;
        else if (n == u"cabecerapagina"_s && w.size() == 1)
            banda = &p.cabeceraPagina;
        else if (n == u"piepagina"_s && w.size() == 1)
            banda = &p.piePagina;
        else if (n == u"detalle"_s && w.size() == 1)
            banda = &p.detalle;
        else if (n == u"pieinforme"_s && w.size() == 1)
            banda = &p.pieInforme;
        else if ((n == u"cabeceragrupo"_s || n == u"piegrupo"_s) && w.size() == 2 &&
                 FormulasInforme::EsIdentificador(w[1])) {
            Grupo &g = grupo(w[1]);
            banda = n == u"cabeceragrupo"_s ? &g.cabecera : &g.pie;
        } else
            return fallo(u"unknown section [%1]"_s.arg(cab));
        return true;
    }

    bool numeroMm(const QString &t, double &x)
    {
        bool ok = false;
        x = t.toDouble(&ok);
        return ok && x >= 0;
    }

    bool informe(const QString &l)
    {
        const qsizetype igual = l.indexOf(u'=');
        if (igual < 0)
            return fallo(u"expected key = value"_s);
        const QString k = l.left(igual).trimmed().toLower();
        const QString v = l.mid(igual + 1).trimmed();
        if (k == u"hoja"_s)
            p.hoja = v;
        else if (k == u"orientacion"_s) {
            if (v.compare(u"horizontal"_s, Qt::CaseInsensitive) != 0 &&
                v.compare(u"vertical"_s, Qt::CaseInsensitive) != 0)
                return fallo(u"orientacion is vertical or horizontal"_s);
            p.horizontal = v.compare(u"horizontal"_s, Qt::CaseInsensitive) == 0;
        } else if (k == u"margen"_s) {
            if (!numeroMm(v, p.margen))
                return fallo(u"bad margin"_s);
        } else if (k == u"letra"_s) {
            if (!numeroMm(v, p.letra) || p.letra <= 0)
                return fallo(u"bad letter size"_s);
        } else if (k == u"familia"_s)
            p.familia = v;
        else if (k == u"orden"_s) {
            // "cliente,-fecha" gives cliente with the flag false and fecha with it true: the minus
            // is taken off before the name goes to LeerOrden in braces, then kept as the second
            // member of Orden.
            for (const QString &c : v.split(u',', Qt::SkipEmptyParts)) {
                const auto o = FormulasInforme::LeerOrden(
                    u"{%1}"_s.arg(c.trimmed().startsWith(u'-') ? c.trimmed().mid(1) : c.trimmed()));
                if (!o)
                    return fallo(u"bad order field %1"_s.arg(c));
                p.orden.append({o->campo, c.trimmed().startsWith(u'-')});
            }
        } else
            return fallo(u"unknown key %1"_s.arg(k));
        return true;
    }

    bool linea(const QStringList &w)
    {
        Linea li;
        // Word 0 is "linea" itself. The words were split at spaces, so an attribute such as
        // "letra=12" must be written without any.
        for (qsizetype i = 1; i < w.size(); ++i) {
            const QString a = w[i].toLower();
            if (a == u"negrita"_s)
                li.negrita = true;
            else if (a.startsWith(u"letra="_s)) {
                // letra=0 is refused, since 0 in a Linea stands for the report's letter; alto=0
                // passes and equals leaving it out.
                if (!numeroMm(a.mid(6), li.letra) || li.letra <= 0)
                    return fallo(u"bad letter size"_s);
            } else if (a.startsWith(u"alto="_s)) {
                if (!numeroMm(a.mid(5), li.alto))
                    return fallo(u"bad height"_s);
            } else
                return fallo(u"unknown line attribute %1"_s.arg(w[i]));
        }
        banda->lineas.append(li);
        return true;
    }

    // For example "#suma(total):importe(@Ndec)" becomes a Suma of "total" with format "importe"
    // and argument "@Ndec".
    bool parte(const QString &dentro, Parte &pt)
    {
        // The first colon divides, so a mask may hold further colons but a name cannot.
        const qsizetype dos = dentro.indexOf(u':');
        QString expr = (dos < 0 ? dentro : dentro.left(dos)).trimmed();
        if (dos >= 0) {
            const QString f = dentro.mid(dos + 1).trimmed();
            static const QRegularExpression conArg(
                u"^(importe|cantidad)\\s*\\(\\s*(\\S+?)\\s*\\)$"_s,
                QRegularExpression::CaseInsensitiveOption);
            const auto m = conArg.match(f);
            if (m.hasMatch()) {
                // Lower case because formatear compares these words exactly; a mask keeps its
                // letters as written.
                pt.formato = m.captured(1).toLower();
                pt.argumento = m.captured(2);
            } else if (f.compare(u"fecha"_s, Qt::CaseInsensitive) == 0)
                pt.formato = u"fecha"_s;
            else if (f.isEmpty())
                return fallo(u"empty format"_s);
            else
                pt.formato = f;
        }
        // The fixed names are compared in lower case, but the sum is matched on expr so that its
        // column name keeps its case.
        const QString e = expr.toLower();
        static const QRegularExpression suma(u"^#suma\\s*\\(\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*\\)$"_s,
                                             QRegularExpression::CaseInsensitiveOption);
        if (e == u"#pagina"_s)
            pt.tipo = Parte::Pagina;
        else if (e == u"#fecha"_s)
            pt.tipo = Parte::Fecha;
        else if (e == u"#cuenta"_s)
            pt.tipo = Parte::Cuenta;
        else if (const auto m = suma.match(expr); m.hasMatch()) {
            pt.tipo = Parte::Suma;
            pt.texto = m.captured(1);
        } else if (expr.startsWith(u'@') && !expr.mid(1).trimmed().isEmpty()) {
            pt.tipo = Parte::Formula;
            pt.texto = expr.mid(1).trimmed();
        } else if (FormulasInforme::EsIdentificador(expr)) {
            pt.tipo = Parte::Columna;
            pt.texto = expr;
        } else
            return fallo(u"unknown value {%1}"_s.arg(dentro));
        return true;
    }

    // For example: campo 10 40 derecha "Total: " {#suma(total)} gives x 10, width 40 and two
    // parts. Spaces between the pieces are skipped, so a space to be printed must be inside
    // quotes.
    bool campo(const QString &l)
    {
        static const QRegularExpression cab(u"^campo\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)\\s*(.*)$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
        const auto m = cab.match(l);
        if (!m.hasMatch())
            return fallo(u"expected: campo x width alignment value"_s);
        Campo c;
        if (!numeroMm(m.captured(1), c.x) || !numeroMm(m.captured(2), c.ancho))
            return fallo(u"bad position or width"_s);
        const QString a = m.captured(3).toLower();
        if (a == u"izquierda"_s || a == u"i"_s)
            c.alineacion = Qt::AlignLeft;
        else if (a == u"centro"_s || a == u"c"_s)
            c.alineacion = Qt::AlignHCenter;
        else if (a == u"derecha"_s || a == u"d"_s)
            c.alineacion = Qt::AlignRight;
        else
            return fallo(u"alignment is izquierda, centro or derecha"_s);
        const QString v = m.captured(4);
        for (qsizetype i = 0; i < v.size();) {
            if (v[i].isSpace()) {
                ++i;
            } else if (v[i] == u'"') {
                QString lit;
                qsizetype j = i + 1;
                for (;; ++j) {
                    if (j >= v.size())
                        return fallo(u"unterminated text"_s);
                    if (v[j] == u'"') {
                        // A doubled quote stands for one: "a ""b""" reads as a "b".
                        if (j + 1 < v.size() && v[j + 1] == u'"') {
                            lit += u'"';
                            ++j;
                            continue;
                        }
                        break;
                    }
                    lit += v[j];
                }
                c.partes.append(Parte{Parte::Literal, lit, {}, {}});
                i = j + 1;
            } else if (v[i] == u'{') {
                // The first closing brace ends the value, so neither a name nor a mask can contain
                // one.
                const qsizetype j = v.indexOf(u'}', i);
                if (j < 0)
                    return fallo(u"unterminated {"_s);
                Parte pt;
                if (!parte(v.mid(i + 1, j - i - 1), pt))
                    return false;
                c.partes.append(pt);
                i = j + 1;
            } else
                return fallo(u"expected \"text\" or {value}"_s);
        }
        // A rule is drawn without fields, so a field that follows one, or comes first in its band,
        // opens a line with the default letter and height.
        if (banda->lineas.isEmpty() || banda->lineas.last().raya)
            banda->lineas.append(Linea{});
        banda->lineas.last().campos.append(c);
        return true;
    }

    bool leer(const QString &texto)
    {
        const QStringList lineas = texto.split(u'\n');
        for (const QString &bruta : lineas) {
            ++numero;
            QString l = bruta;
            if (l.endsWith(u'\r'))
                l.chop(1);
            const QString t = l.trimmed();
            // Query lines are kept whole, blank ones and those starting with '#' included. Only a
            // line that begins with '[' and ends with ']' leaves the query, so no line of the SQL
            // may look like that.
            if (enConsulta && !(t.startsWith(u'[') && t.endsWith(u']'))) {
                p.consulta += l + u'\n';
                continue;
            }
            if (t.isEmpty() || t.startsWith(u'#'))
                continue;
            if (t.startsWith(u'[') && t.endsWith(u']')) {
                if (!seccion(t.mid(1, t.size() - 2).trimmed()))
                    return false;
                continue;
            }
            if (enInforme) {
                if (!informe(t))
                    return false;
                continue;
            }
            if (!banda)
                return fallo(u"text outside any section"_s);
            const QStringList w = t.split(u' ', Qt::SkipEmptyParts);
            const QString orden = w[0].toLower();
            if (orden == u"linea"_s) {
                if (!linea(w))
                    return false;
            } else if (orden == u"raya"_s && w.size() == 1) {
                Linea r;
                r.raya = true;
                banda->lineas.append(r);
            } else if (orden == u"campo"_s) {
                // The whole line is passed, not w, because the split loses runs of spaces inside
                // quoted texts.
                if (!campo(t))
                    return false;
            } else
                return fallo(u"expected linea, campo or raya"_s);
        }
        // Only the query is required; any band may be missing. This is tested after the loop, so
        // the error carries the number of the last line.
        if (p.consulta.trimmed().isEmpty())
            return fallo(u"the template has no [Consulta]"_s);
        return true;
    }
};

} // namespace

std::optional<Plantilla> Leer(const QString &texto, QString *error)
{
    Lector l;
    if (!l.leer(texto)) {
        if (error)
            *error = l.error;
        return std::nullopt;
    }
    return l.p;
}

std::optional<Plantilla> Cargar(const QString &ruta, QString *error)
{
    registrarRecursoInformes();
    QFile f(ruta);
    // Only a missing file leads to the resources: for "/datos/LISTPLU.RPT" the name tried is
    // ":/informes/LISTPLU.RPT". A file that exists but cannot be opened is a failure, without a
    // second try.
    if (!f.exists())
        f.setFileName(u":/informes/"_s + QFileInfo(ruta).fileName());
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = u"cannot read %1"_s.arg(ruta);
        return std::nullopt;
    }
    return Leer(QString::fromUtf8(f.readAll()), error);
}

} // namespace PlantillaInforme
