#pragma once
// Test bench of the set-up wizard's exploration. The ports COM1 to COM4 are
// links in a test folder, to pseudo-terminals or pointing nowhere; the line
// is a real serial port whose CTS the test sets (pseudo-terminals have no
// modem lines); both timers run on a clock the test moves. Before each step
// of the clock the bench waits until nothing is on its way between the
// program and the far end, so no answer is ever overtaken by a time-out.

#include "BancoEnlace.h"
#include "CarpetaPrueba.h"
#include "DispositivoSimulado.h"
#include "Espera.h"
#include "ExploracionPuertos.h"
#include "LineaSerie.h"
#include "Pty.h"
#include "PuertoSerie.h"

#include <QFile>
#include <QSet>

#include <map>

// A real port that counts what passes through it and gives the CTS the test
// sets. What it discards unread counts as read.
class LineaPrueba : public PuertoSerie
{
public:
    QSet<QString> sinCTS; // devices whose CTS is low
    QString dispositivo;  // the one open last
    qint64 escritos = 0;  // since it was opened
    qint64 leidos = 0;
    std::function<void()> alAbrir;

    bool abrir(const QString &d, const AjustesSerie &a) override
    {
        if (!PuertoSerie::abrir(d, a))
            return false;
        dispositivo = d;
        escritos = leidos = 0;
        if (alAbrir)
            alAbrir();
        return true;
    }
    bool CTS() const override { return abierta() && !sinCTS.contains(dispositivo); }
    void escribir(const QByteArray &datos) override
    {
        escritos += datos.size();
        PuertoSerie::escribir(datos);
    }
    QByteArray leer() override
    {
        const QByteArray b = PuertoSerie::leer();
        leidos += b.size();
        return b;
    }
    void descartarEntrada() override
    {
        leidos += PuertoSerie::leer().size();
        PuertoSerie::descartarEntrada();
    }
};

// Writes down every call of the exploration, with the clock's time.
class DibujoRegistrado : public HallazgosAsistente
{
public:
    explicit DibujoRegistrado(const RelojManual &r)
        : reloj(r)
    {}

    struct Llamada
    {
        qint64 t;
        QString texto;
    };
    QList<Llamada> registro;
    bool resultado = true;
    int creaciones = 0;

    QStringList llamadas() const
    {
        QStringList l;
        for (const Llamada &c : registro)
            l << c.texto;
        return l;
    }
    // The time of the first call that reads texto; -1 when none.
    qint64 cuando(const QString &texto) const
    {
        for (const Llamada &c : registro)
            if (c.texto == texto)
                return c.t;
        return -1;
    }

    void LimpiarTopologia() override { anotar(QStringLiteral("LimpiarTopologia")); }
    void DibujarCanal(int p) override { anotar(QStringLiteral("DibujarCanal(%1)").arg(p)); }
    void DibujarEstado(int p, int estado, const QList<QList<bool>> &grupos) override
    {
        anotar(QStringLiteral("DibujarEstado(%1,%2,%3)").arg(p).arg(estado).arg(texto(grupos)));
    }
    void DibujarGrupoAdicional(int p, int n) override
    {
        anotar(QStringLiteral("DibujarGrupoAdicional(%1,%2)").arg(p).arg(n));
    }
    void DibujarBalanzasAdicional(int p, int n, int estado, const QList<QList<bool>> &g) override
    {
        anotar(QStringLiteral("DibujarBalanzasAdicional(%1,%2,%3,%4)")
                   .arg(p)
                   .arg(n)
                   .arg(estado)
                   .arg(texto(g)));
    }
    void MostrarDireccion(int p, int n, const QString &t) override
    {
        anotar(QStringLiteral("MostrarDireccion(%1,%2,%3)").arg(p).arg(n).arg(t));
    }
    // The blinking is left out of the record: it would swamp it.
    void MostrarImagen(int, Imagen) override {}
    void InvertirImagen(int, Imagen) override { ++parpadeos; }
    int parpadeos = 0;

    bool ResumirExploracion(const ExploracionPuertos &, QString &r, QString &c) override
    {
        anotar(QStringLiteral("ResumirExploracion"));
        r = QStringLiteral("resumen");
        c = QStringLiteral("consecuencia");
        return resultado;
    }
    void CrearGrupos(const ExploracionPuertos &) override { ++creaciones; }

    // Presence lists as "[0110,1]".
    static QString texto(const QList<QList<bool>> &grupos)
    {
        QStringList g;
        for (const QList<bool> &l : grupos) {
            QString s;
            for (bool b : l)
                s += b ? u'1' : u'0';
            g << s;
        }
        return u'[' + g.join(u',') + u']';
    }

private:
    void anotar(const QString &t) { registro.append({reloj.ahora, t}); }
    const RelojManual &reloj;
};

class BancoAsistente
{
public:
    CarpetaPrueba dir;
    RelojManual reloj;
    LineaPrueba *linea = nullptr;
    std::unique_ptr<ExploracionPuertos> propia;
    ExploracionPuertos *e = nullptr;
    DibujoRegistrado dibujo{reloj};

    BancoAsistente()
        : m_carpetaAnterior(Nodrax::carpetaPuertos())
    {
        Nodrax::fijarCarpetaPuertos(dir.ruta());
        for (int p = 1; p <= ExploracionPuertos::Puertos; ++p)
            sinPuerto(p);
        auto l = std::make_unique<LineaPrueba>();
        linea = l.get();
        linea->alAbrir = [this] {
            const auto x = m_extremos.find(linea->dispositivo);
            if (x != m_extremos.end()) {
                x->second.baseE = x->second.pty->escritos();
                x->second.baseL = x->second.pty->leidos();
            }
        };
        propia = std::make_unique<ExploracionPuertos>(std::move(l),
                                                      std::make_unique<TemporizadorManual>(reloj),
                                                      std::make_unique<TemporizadorManual>(reloj));
        e = propia.get();
        e->setHallazgos(&dibujo);
    }
    ~BancoAsistente() { Nodrax::fijarCarpetaPuertos(m_carpetaAnterior); }

    QString com(int p) const { return dir.ruta(QStringLiteral("COM%1").arg(p)); }

    // Port p leads nowhere: it cannot be opened.
    void sinPuerto(int p)
    {
        QFile::remove(com(p));
        QFile::link(dir.ruta(QStringLiteral("nada%1").arg(p)), com(p));
    }
    // Port p reaches this pseudo-terminal (and the device on it).
    void conectar(int p, Pty &pty, DispositivoSimulado *d = nullptr)
    {
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(pty.enlazar(com(p)));
        m_extremos[com(p)] = {&pty, d};
        if (d)
            d->setLineaLeida([this, p] { return leidoTodo(p); });
    }
    void conectar(int p, DispositivoSimulado &d) { conectar(p, *d.pty(), &d); }
    void sinCTS(int p) { linea->sinCTS.insert(com(p)); }

    // Everything the far end of port p sent has been read by the program.
    bool leidoTodo(int p) const
    {
        const auto x = m_extremos.find(com(p));
        if (x == m_extremos.end() || !linea->abierta() || linea->dispositivo != com(p))
            return true;
        const Extremo &f = x->second;
        return f.pty->pendientes() == 0 && f.pty->escritos() - f.baseE == linea->leidos;
    }
    // Nothing on its way either way on the open port, and its device has
    // nothing left to send.
    bool quieto() const
    {
        if (!linea->abierta())
            return true;
        const auto x = m_extremos.find(linea->dispositivo);
        if (x == m_extremos.end())
            return true;
        const Extremo &f = x->second;
        return f.pty->pendientes() == 0 && f.pty->escritos() - f.baseE == linea->leidos &&
               f.pty->leidos() - f.baseL == linea->escritos && !(f.disp && f.disp->ocupado());
    }

    // Moves the clock one dispatch tick once the line is quiet.
    bool paso()
    {
        if (!esperarHasta([this] { return quieto(); }, 5000))
            return false;
        reloj.avanzar(ExploracionPuertos::IntervaloDispatch);
        return true;
    }
    // Steps until cond holds (false when the line never quiets or the
    // exploration ends first).
    bool hasta(const std::function<bool()> &cond, int pasos = 4000)
    {
        for (int i = 0; i < pasos; ++i) {
            if (!esperarHasta([this] { return quieto(); }, 5000))
                return false;
            if (cond())
                return true;
            reloj.avanzar(ExploracionPuertos::IntervaloDispatch);
        }
        return false;
    }
    // Starts the exploration and runs it to its end.
    bool explorar()
    {
        e->FijarFase(1);
        return hasta([this] { return e->Fase() != 1; });
    }

private:
    struct Extremo
    {
        Pty *pty = nullptr;
        DispositivoSimulado *disp = nullptr;
        qint64 baseE = 0;
        qint64 baseL = 0;
    };
    std::map<QString, Extremo> m_extremos;
    QString m_carpetaAnterior;
};
