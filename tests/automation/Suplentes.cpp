#include "Suplentes.h"

#include "Glob740AjustesSesion.h"

#include <QDateTime>

namespace {

// The type is checked first because QVariant's own toString would give dates another format and
// lists an empty text. An invalid value becomes "-", which tells it apart from an empty text.
// Lists call this again for each element: 1, true and an invalid value give "[1,true,-]".
QString texto(const QVariant &v)
{
    if (!v.isValid())
        return QStringLiteral("-");
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::QVariantList) {
        QStringList l;
        for (const QVariant &e : v.toList())
            l.append(texto(e));
        return QStringLiteral("[") + l.join(u',') + QStringLiteral("]");
    }
    return v.toString();
}

// The parentheses are written even without arguments, so a test has to compare with "StockIntv()";
// with one argument the result is like "CambioAModo(true)". Commas inside a text are not marked in
// any way.
QString llamada(const char *miembro, const QVariantList &args = {})
{
    QStringList l;
    for (const QVariant &a : args)
        l.append(texto(a));
    return QString::fromLatin1(miembro) + QStringLiteral("(") + l.join(u',') + QStringLiteral(")");
}

} // namespace

class Suplentes::Gestor : public GestCommIf
{
public:
    explicit Gestor(Suplentes &s)
        : m_s(s)
    {}
    bool Cargado() const override { return m_s.cargado; }
    // The flag is cleared after the callback, so alLlamar still sees the manager loaded, and
    // setting cargado to true in there has no effect.
    void Descargar() override
    {
        apuntar(llamada("Descargar"));
        m_s.cargado = false;
    }
    // Adds no line of its own; the window that forwards the call has already recorded it in
    // ventanasPedidas.
    void Mostrar(QWidget *) override { m_s.cargado = true; }
    // The second parameter is neither changed nor recorded, so the line holds five values: dno,
    // toos, dd, ht and task.
    void NuevaTarea(int dno,
                    int &,
                    const QVariant &toos,
                    const QVariant &dd,
                    const QVariant &ht,
                    int task) override
    {
        apuntar(llamada("NuevaTarea", {dno, toos, dd, ht, task}));
    }
    void TerminaCuandoPuedas() override { apuntar(llamada("TerminaCuandoPuedas")); }
    void LaSesion(const QVariant &mem, int ss) override { apuntar(llamada("LaSesion", {mem, ss})); }
    void CambioAModo(bool autom) override { apuntar(llamada("CambioAModo", {autom})); }
    void VigilaProcesos(int mxmo, bool borr, VigilanteIf *w) override
    {
        // Stored before recording, so that the callback can already use the new watcher. The
        // pointer is left out of the text.
        m_s.vigilante = w;
        apuntar(llamada("VigilaProcesos", {mxmo, borr}));
    }
    // Leaves no line and does not run alLlamar, so asking repeatedly does not fill the list. With
    // pendientes 2 and fallidas 1 it sets v to 2 and m to 1 and returns 3.
    int CuantosQuedan(int &v, int &m) override
    {
        v = m_s.pendientes;
        m = m_s.fallidas;
        return v + m;
    }
    void terminator() override { apuntar(llamada("terminator")); }

private:
    void apuntar(const QString &l)
    {
        m_s.llamadas.append(l);
        // Calling an empty std::function throws, so a test that sets no callback depends on this
        // check.
        if (m_s.alLlamar)
            m_s.alLlamar(l);
    }
    Suplentes &m_s;
};

// What each window is asked of itself, as "Window.Member(argument)".
class Ventana
{
public:
    Ventana(Suplentes &s, const char *nombre)
        : m_s(s)
        , m_nombre(QString::fromLatin1(nombre))
    {}
    // An invalid argument means that there is none: "gestcomm.Mostrar()" against
    // "CerrSes.Habilitar(true)". These requests do not run alLlamar.
    void apuntar(const char *miembro, const QVariant &arg = {})
    {
        m_s.ventanasPedidas.append(
            m_nombre + QStringLiteral(".") +
            llamada(miembro, arg.isValid() ? QVariantList{arg} : QVariantList{}));
    }
    Suplentes &m_s;
    QString m_nombre;
};

class Suplentes::VGestor : public VentanaGestComm, Ventana
{
public:
    VGestor(Suplentes &s, Suplentes::Gestor *g)
        : Ventana(s, "gestcomm")
        , m_g(g)
    {}
    void Mostrar(QWidget *d) override
    {
        apuntar("Mostrar");
        m_g->Mostrar(d);
    }
    void Habilitar(bool Si) override { apuntar("Habilitar", Si); }
    void AlFrente() override { apuntar("AlFrente"); }
    void Colocar(int AltoPanel) override { apuntar("Colocar", AltoPanel); }
    // Leaves a line in both lists: "gestcomm.Descargar()" among the window requests and
    // "Descargar()" among the calls.
    void Descargar() override
    {
        apuntar("Descargar");
        m_g->Descargar();
    }
    // Null until the window has been shown and again after unloading. Unloading only changes the
    // flag; the object lives as long as Suplentes.
    GestCommIf *Gestor() override { return m_s.cargado ? m_g : nullptr; }

private:
    Suplentes::Gestor *m_g;
};

class Suplentes::VCierre : public VentanaCerrSes, Ventana
{
public:
    explicit VCierre(Suplentes &s)
        : Ventana(s, "CerrSes")
    {}
    void Mostrar(QWidget *) override { apuntar("Mostrar"); }
    void Habilitar(bool Si) override { apuntar("Habilitar", Si); }
    void AlFrente() override { apuntar("AlFrente"); }
    void Colocar(int AltoPanel) override { apuntar("Colocar", AltoPanel); }
    void Descargar() override { apuntar("Descargar"); }
    // These three setters go to the list of calls, not to the window requests, under their names
    // without "set", and do not run alLlamar.
    void setDescrip(const QString &t) override { m_s.llamadas.append(llamada("Descrip", {t})); }
    void setTodoAUno(bool v) override { m_s.llamadas.append(llamada("TodoAUno", {v})); }
    void setOverWr(bool v) override { m_s.llamadas.append(llamada("OverWr", {v})); }
    void LaSesion(bool Memorizar, GESTTOT::ListaPeriodos &Periodos, int Estado) override
    {
        // The window's name goes in front because the manager records a LaSesion of its own in the
        // same list.
        const QString l = llamada("CerrSes.LaSesion", {Memorizar, Estado});
        m_s.llamadas.append(l);
        if (m_s.alLlamar)
            m_s.alLlamar(l);
        Periodos = m_s.periodosCierre;
        // The result goes into a global that outlives this object, so it can reach later tests.
        // The value has to fit in 16 bits.
        GLOB740::EstadoSesion = qint16(m_s.estadoTrasCierre);
    }
};

class Suplentes::VPeriodos : public VentanaVerTot, Ventana
{
public:
    explicit VPeriodos(Suplentes &s)
        : Ventana(s, "VerTot")
    {}
    void Mostrar(QWidget *) override { apuntar("Mostrar"); }
    void Habilitar(bool Si) override { apuntar("Habilitar", Si); }
    void AlFrente() override { apuntar("AlFrente"); }
    void Colocar(int AltoPanel) override { apuntar("Colocar", AltoPanel); }
    void Descargar() override { apuntar("Descargar"); }
    qint32 CrearIntvalo(const QVariantList &p, const QString &d) override
    {
        // The list travels as a single QVariant and shows up as one argument in brackets: 1 and 2
        // with the text x give "CrearIntvalo([1,2],x)".
        m_s.llamadas.append(llamada("CrearIntvalo", {QVariant(p), d}));
        return m_s.periodoCreado;
    }
    bool BorrarIntvalo(int t, const QDateTime &a, const QDateTime &b) override
    {
        return exito(llamada("BorrarIntvalo", {t, a, b}));
    }
    bool ClrSelec() override { return exito(llamada("ClrSelec")); }
    bool Seleccionar(int t, const QDateTime &a, const QDateTime &b) override
    {
        return exito(llamada("Seleccionar", {t, a, b}));
    }
    bool SelecHnd(qint32 l) override { return exito(llamada("SelecHnd", {l})); }
    bool AcumularIntv(int t, int d) override { return exito(llamada("AcumularIntv", {t, d})); }
    bool StockIntv() override { return exito(llamada("StockIntv")); }
    bool SumarIntv() override { return exito(llamada("SumarIntv")); }
    std::optional<QList<qint32>> LosSelec() override
    {
        m_s.llamadas.append(llamada("LosSelec"));
        // An empty seleccion is answered as no result at all, not as an empty list.
        if (m_s.seleccion.isEmpty())
            return std::nullopt;
        return m_s.seleccion;
    }

private:
    // Shared path of the calls answered with a yes or no. exito is read last, so the callback can
    // make just this call fail.
    bool exito(const QString &l)
    {
        m_s.llamadas.append(l);
        if (m_s.alLlamar)
            m_s.alLlamar(l);
        return m_s.exito;
    }
};

class Suplentes::VExportacion : public VentanaXporTot
{
public:
    explicit VExportacion(Suplentes &s)
        : m_s(s)
    {}
    bool XportRemoto(const QList<qint32> &p, bool q, bool b, const QString &n) override
    {
        // Copied into a QVariantList because that is the only kind of list texto writes out
        // element by element.
        QVariantList l;
        for (qint32 x : p)
            l.append(x);
        m_s.llamadas.append(llamada("XportRemoto", {QVariant(l), q, b, n}));
        return m_s.exito;
    }

private:
    Suplentes &m_s;
};

// The manager's window takes m_gestor, so that member has to stay declared before m_vgestor in the
// class; the declaration sets the order, not this list.
Suplentes::Suplentes()
    : m_gestor(new Gestor(*this))
    , m_vgestor(new VGestor(*this, m_gestor))
    , m_cierre(new VCierre(*this))
    , m_periodos(new VPeriodos(*this))
    , m_exportacion(new VExportacion(*this))
{}

Suplentes::~Suplentes()
{
    delete m_exportacion;
    delete m_periodos;
    delete m_cierre;
    delete m_vgestor;
    delete m_gestor;
}

// The pointers stay owned by this object, which must outlive whoever works with the returned set.
VentanasMarcha Suplentes::ventanas()
{
    VentanasMarcha v;
    v.gestcomm = m_vgestor;
    v.cerrSes = m_cierre;
    v.verTot = m_periodos;
    v.xporTot = m_exportacion;
    return v;
}
