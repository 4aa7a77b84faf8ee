/*
 * Registers a file type and the program that opens it on a Linux desktop, through the user's own
 * files: the MIME package, the desktop entry and the default list in mimeapps.list. Lookups go
 * through the user's folders first and then the system's, while writes and removals touch only the
 * user's. Key files are handled as lists of lines, so that a change to one key keeps the rest of
 * the file. After a package or entry changes, the desktop's cache tool is run. CitarArgumento and
 * ArgumentosExec are the two directions of the Exec quoting.
 */
#include "RegWin.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace RegWin {
namespace {

const QString kDefectos = u"Default Applications"_s;
const QString kAnadidas = u"Added Associations"_s;

QString variable(const char *nombre, const QString &porDefecto)
{
    // A variable that is set but empty counts as unset.
    const QString v = qEnvironmentVariable(nombre);
    return v.isEmpty() ? porDefecto : v;
}

QString configUsuario()
{
    return variable("XDG_CONFIG_HOME", QDir::homePath() + u"/.config"_s);
}

QString datosUsuario()
{
    return variable("XDG_DATA_HOME", QDir::homePath() + u"/.local/share"_s);
}

QStringList listaCarpetas(const char *nombre, const QString &porDefecto)
{
    return variable(nombre, porDefecto).split(u':', Qt::SkipEmptyParts);
}

QStringList datosSistema()
{
    return listaCarpetas("XDG_DATA_DIRS", u"/usr/local/share:/usr/share"_s);
}

// The user's data folder, then the system's.
QStringList carpetasDatos()
{
    // The order carries meaning: the readers below stop at the first hit, so the user's files
    // override the system's.
    return QStringList{datosUsuario()} + datosSistema();
}

QString mimeappsUsuario()
{
    return configUsuario() + u"/mimeapps.list"_s;
}

bool leerUtf8(const QString &ruta, QStringList &lineas)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The newline at the end of the file yields one empty last piece, which is dropped because
    // escribirUtf8 adds that newline again; otherwise each rewrite would grow the file by a line.
    // When the file does not open, lineas keeps what it had.
    lineas = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return true;
}

bool escribirUtf8(const QString &ruta, const QStringList &lineas)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    // QSaveFile writes to a temporary file and replaces the real one only at commit, so a failed
    // write leaves the old list whole.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = (lineas.join(u'\n') + u'\n').toUtf8();
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// The value of key in group of a key file; "" when missing.
QString valorDe(const QStringList &lineas, const QString &grupo, const QString &clave)
{
    bool dentro = false;
    for (const QString &l : lineas) {
        const QString t = l.trimmed();
        if (t.startsWith(u'[')) {
            dentro = t == u'[' + grupo + u']';
            continue;
        }
        if (!dentro || t.startsWith(u'#'))
            continue;
        const qsizetype igual = t.indexOf(u'=');
        // igual > 0 passes over lines without "=" and lines with nothing before it. The first
        // match in the group wins.
        if (igual > 0 && t.left(igual).trimmed() == clave)
            return t.mid(igual + 1).trimmed();
    }
    return {};
}

// Sets (or, with an empty value, removes) key in group, keeping the rest.
void ponerValor(QStringList &lineas,
                const QString &grupo,
                const QString &clave,
                const QString &valor)
{
    // The group runs from its header to the next header, or to the end of the file when none
    // follows.
    qsizetype inicioGrupo = -1;
    qsizetype finGrupo = lineas.size();
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QString t = lineas[i].trimmed();
        if (t.startsWith(u'[')) {
            if (inicioGrupo >= 0) {
                finGrupo = i;
                break;
            }
            if (t == u'[' + grupo + u']')
                inicioGrupo = i;
        }
    }
    if (inicioGrupo >= 0) {
        for (qsizetype i = inicioGrupo + 1; i < finGrupo; ++i) {
            const QString t = lineas[i].trimmed();
            const qsizetype igual = t.indexOf(u'=');
            if (igual > 0 && t.left(igual).trimmed() == clave) {
                if (valor.isEmpty())
                    lineas.removeAt(i);
                else
                    lineas[i] = clave + u'=' + valor;
                // Returning here matters after a removal: the indexes found above no longer fit
                // the list.
                return;
            }
        }
    }
    if (valor.isEmpty())
        return;
    // A missing group is added at the end. inicioGrupo stays -1, but the walk back below stops at
    // once on the new header, so the key lands right under it.
    if (inicioGrupo < 0) {
        lineas << u'[' + grupo + u']';
        finGrupo = lineas.size();
    }
    // After the group's last line of content.
    qsizetype donde = finGrupo;
    // Blank lines before the next group stay there: with "[G]", "a=1", "", "[H]" donde goes from 3
    // to 2, and the new key follows "a=1".
    while (donde > inicioGrupo + 1 && lineas[donde - 1].trimmed().isEmpty())
        --donde;
    lineas.insert(donde, clave + u'=' + valor);
}

// Runs a desktop tool when it is installed; false when it is not there or
// it fails.
bool ejecutar(const QString &programa, const QStringList &argumentos)
{
    const QString ruta = QStandardPaths::findExecutable(programa);
    if (ruta.isEmpty())
        return false;
    QProcess p;
    p.start(ruta, argumentos);
    // The caller is blocked until the tool ends, for up to 30 seconds. A tool that fails to start
    // also ends up here. After the kill, a short wait lets the process end before p is destroyed.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void refrescarTipos()
{
    // The result is not passed on: the package file is already in place, and a system without the
    // tool must not make the installation fail.
    ejecutar(u"update-mime-database"_s, {datosUsuario() + u"/mime"_s});
}

void refrescarEntradas()
{
    ejecutar(u"update-desktop-database"_s, {datosUsuario() + u"/applications"_s});
}

QString rutaPaquete(const QString &paquete)
{
    return datosUsuario() + u"/mime/packages/"_s + paquete + u".xml"_s;
}

QString rutaEntrada(const QString &entrada)
{
    return datosUsuario() + u"/applications/"_s + entrada;
}

// Removes a file (a missing one is removed already), then refreshes the
// cache it feeds.
bool borrar(const QString &ruta, void (*refrescar)())
{
    QFile f(ruta);
    if (f.exists() && !f.remove())
        return false;
    refrescar();
    return true;
}

QString xml(QString s)
{
    // "&" has to go first; done later, it would turn the "&lt;" made from "<" into "&amp;lt;".
    s.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
    return s.replace(u'"', u"&quot;"_s);
}

// The string escapes of a key file's value.
QString escaparValor(const QString &s)
{
    QString r;
    for (QChar c : s) {
        if (c == u'\\')
            r += u"\\\\"_s;
        else if (c == u'\n')
            r += u"\\n"_s;
        else
            r += c;
    }
    return r;
}

QString desescaparValor(const QString &s)
{
    QString r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept; before a character other
        // than n, s or t it is simply dropped, which also turns a double backslash into one.
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const QChar c = s[++i];
            r += c == u'n' ? QChar(u'\n') : c == u's' ? QChar(u' ') : c == u't' ? QChar(u'\t') : c;
        } else {
            r += s[i];
        }
    }
    return r;
}

} // namespace

QString AplicacionPorDefecto(const QString &TipoMime)
{
    // From strongest to weakest: the user's settings, the system's settings, then the data
    // folders. A file that is missing or does not name the type passes the search on to the next.
    QStringList listas{mimeappsUsuario()};
    for (const QString &c : listaCarpetas("XDG_CONFIG_DIRS", u"/etc/xdg"_s))
        listas << c + u"/mimeapps.list"_s;
    for (const QString &c : carpetasDatos())
        listas << c + u"/applications/mimeapps.list"_s << c + u"/applications/defaults.list"_s;
    for (const QString &ruta : std::as_const(listas)) {
        QStringList lineas;
        if (!leerUtf8(ruta, lineas))
            continue;
        const QString v = valorDe(lineas, kDefectos, TipoMime);
        // The value is a list in order of preference: "a.desktop;b.desktop;" gives "a.desktop".
        if (!v.isEmpty())
            return v.split(u';', Qt::SkipEmptyParts).value(0);
    }
    return {};
}

bool PonerPorDefecto(const QString &TipoMime, const QString &Entrada, const QString &Otras)
{
    QStringList lineas;
    // Without a file yet, lineas stays empty and the write below creates it.
    leerUtf8(mimeappsUsuario(), lineas);
    QString anadidas = Entrada + u';';
    if (!Otras.isEmpty())
        anadidas += Otras + u';';
    ponerValor(lineas, kAnadidas, TipoMime, anadidas);
    if (!escribirUtf8(mimeappsUsuario(), lineas))
        return false;
    // xdg-mime also tells a desktop environment that keeps a list of its
    // own; when the list read back does not show the entry, it is written
    // here.
    ejecutar(u"xdg-mime"_s, {u"default"_s, Entrada, TipoMime});
    if (AplicacionPorDefecto(TipoMime) != Entrada) {
        // Read again, since xdg-mime may have rewritten the file; saving the earlier lines would
        // undo its changes.
        leerUtf8(mimeappsUsuario(), lineas);
        ponerValor(lineas, kDefectos, TipoMime, Entrada);
        if (!escribirUtf8(mimeappsUsuario(), lineas))
            return false;
    }
    // Success is judged by a fresh lookup, not by the writes having worked.
    return AplicacionPorDefecto(TipoMime) == Entrada;
}

bool QuitarPorDefecto(const QString &TipoMime)
{
    QStringList lineas;
    if (!leerUtf8(mimeappsUsuario(), lineas))
        return true;
    // Only the user's choice goes; a default from a system list can apply again afterwards.
    ponerValor(lineas, kDefectos, TipoMime, {});
    ponerValor(lineas, kAnadidas, TipoMime, {});
    return escribirUtf8(mimeappsUsuario(), lineas);
}

bool InstalarTipo(const QString &TipoMime,
                  const QString &Paquete,
                  const QString &Patron,
                  const QString &Comentario)
{
    const QStringList lineas{
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s,
        u"<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"_s,
        u"  <mime-type type=\"%1\">"_s.arg(xml(TipoMime)),
        u"    <comment>%1</comment>"_s.arg(xml(Comentario)),
        u"    <glob pattern=\"%1\" case-sensitive=\"false\"/>"_s.arg(xml(Patron)),
        u"  </mime-type>"_s,
        u"</mime-info>"_s,
    };
    if (!escribirUtf8(rutaPaquete(Paquete), lineas))
        return false;
    // The refresh comes after the write because the tool builds its cache from the package files
    // on disk.
    refrescarTipos();
    return true;
}

bool BorrarTipo(const QString &Paquete)
{
    return borrar(rutaPaquete(Paquete), refrescarTipos);
}

bool EscribirEntrada(const QString &Entrada,
                     const QString &Nombre,
                     const QString &Exec,
                     const QString &TipoMime)
{
    // Nombre is escaped here but Exec is written as it comes, so the caller must pass it already
    // quoted and escaped, as CitarArgumento returns it. NoDisplay keeps the entry out of the menus
    // while it can still open files.
    const QStringList lineas{
        u"[Desktop Entry]"_s,
        u"Type=Application"_s,
        u"Name="_s + escaparValor(Nombre),
        u"Exec="_s + Exec,
        u"MimeType="_s + TipoMime + u';',
        u"NoDisplay=true"_s,
        u"Terminal=false"_s,
    };
    if (!escribirUtf8(rutaEntrada(Entrada), lineas))
        return false;
    refrescarEntradas();
    return true;
}

bool BorrarEntrada(const QString &Entrada)
{
    return borrar(rutaEntrada(Entrada), refrescarEntradas);
}

QString ExecDeEntrada(const QString &Entrada)
{
    // An empty name would otherwise make the path that of the applications folder itself.
    if (Entrada.isEmpty())
        return {};
    for (const QString &c : carpetasDatos()) {
        QStringList lineas;
        // The first entry file that opens decides, even without an Exec line, as a user's entry
        // hides the system's one of the same name. The value returned still has its file escapes,
        // which ArgumentosExec undoes.
        if (leerUtf8(c + u"/applications/"_s + Entrada, lineas))
            return valorDe(lineas, u"Desktop Entry"_s, u"Exec"_s);
    }
    return {};
}

QString CitarArgumento(const QString &Argumento)
{
    // Inside double quotes ", `, $ and \ take a backslash; "%" is doubled
    // as every field code; then the file's own escapes double each
    // backslash again.
    QString r = u"\""_s;
    for (QChar c : Argumento) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            r += u'\\';
        if (c == u'%')
            r += u'%';
        r += c;
    }
    r += u'"';
    // For the argument $5 the loop gives "\$5" in quotes, and this step makes it "\\$5" in the
    // file. 50% becomes "50%%".
    return escaparValor(r);
}

QStringList ArgumentosExec(const QString &ValorEnFichero)
{
    // The file's escapes are undone first and the quoting after, the reverse of CitarArgumento.
    const QString v = desescaparValor(ValorEnFichero);
    QStringList args;
    QString actual;
    // Tells whether an argument has begun, apart from its text: a pair of quotes with nothing
    // inside gives an empty argument, while repeated spaces give none.
    bool hay = false;
    bool comillas = false;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (comillas) {
            if (c == u'\\' && i + 1 < v.size()) {
                actual += v[++i];
            } else if (c == u'"') {
                comillas = false;
            } else if (c == u'%' && i + 1 < v.size() && v[i + 1] == u'%') {
                actual += c;
                ++i;
            } else {
                actual += c;
            }
        } else if (c == u'"') {
            comillas = true;
            hay = true;
        } else if (c == u' ') {
            if (hay)
                args << actual;
            actual.clear();
            hay = false;
        } else {
            // Outside quotes "%" is kept as it is, so a field code survives: "/opt/a b" in quotes
            // followed by %f gives the two arguments /opt/a b and %f.
            actual += c;
            hay = true;
        }
    }
    // The last argument has no space after it to close it.
    if (hay)
        args << actual;
    return args;
}

} // namespace RegWin
