/*
 * Parses an embedded tab-separated resource into a hash from number to text and answers lookups
 * from it. The first lookup does the parsing; later ones reuse the same hash, which then stays
 * unchanged. CargaTexto builds on TextoCrudo, so both see the same entry.
 */
#include "Glob740Textos.h"

#include <QFile>
#include <QHash>

// The table lives in this static library; its resource must be registered
// by hand, since the linker drops the unreferenced initialiser.
static void registrarRecursoTextos()
{
    // The macro declares an external function, so this wrapper must stay outside every namespace
    // or linking fails.
    Q_INIT_RESOURCE(textos);
}

namespace GLOB740 {
namespace {

QString desEscapar(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A backslash ending the text is kept as it is; before an unlisted character it is
        // dropped, so two backslashes give one.
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const QChar n = s[++i];
            if (n == u'n')
                out += u'\n';
            else if (n == u'r')
                out += u'\r';
            else if (n == u't')
                out += u'\t';
            else
                out += n;
        } else {
            out += s[i];
        }
    }
    return out;
}

const QHash<int, QString> &tabla()
{
    static const QHash<int, QString> t = [] {
        QHash<int, QString> h;
        registrarRecursoTextos();
        QFile f(QStringLiteral(":/strings/textos.tsv"));
        // The empty table returned here stays for the whole run, since the static is initialised
        // once.
        if (!f.open(QIODevice::ReadOnly))
            return h;
        const QString todo = QString::fromUtf8(f.readAll());
        for (QStringView linea : QStringView(todo).split(u'\n')) {
            if (linea.endsWith(u'\r'))
                linea.chop(1);
            if (linea.isEmpty() || linea.startsWith(u'#'))
                continue;
            const qsizetype tab = linea.indexOf(u'\t');
            if (tab <= 0)
                continue;
            bool ok = false;
            const int n = linea.left(tab).toInt(&ok);
            // A repeated number keeps its last text; tabs after the first belong to the text.
            if (ok)
                h.insert(n, desEscapar(linea.mid(tab + 1)));
        }
        return h;
    }();
    return t;
}

} // namespace

QString TextoCrudo(int id)
{
    return tabla().value(id);
}

bool ExisteTexto(int id)
{
    return tabla().contains(id);
}

QString CargaTexto(int id)
{
    QString t = TextoCrudo(id);
    if (t.endsWith(u'\''))
        t.chop(1);
    return t;
}

} // namespace GLOB740
