#pragma once
// What a wizard test plugs into the bench's ports: scale groups of either
// family on the simulated device, the scripted Hayes modem, a line that
// never answers, or one with nothing plugged in. Everything lives as long as
// this does.

#include "BancoAsistente.h"
#include "ModemHayes.h"

#include <memory>
#include <utility>
#include <vector>

class EquiposAsistente
{
public:
    using Grupos = QList<std::pair<int, QByteArray>>; // address, presence text

    explicit EquiposAsistente(BancoAsistente &b)
        : m_b(b)
    {}

    void kld(int p, const Grupos &grupos) { escalas(p, DispositivoSimulado::KLD, grupos); }
    void torva(int p, const Grupos &grupos) { escalas(p, DispositivoSimulado::TORVA, grupos); }
    void modem(int p)
    {
        m_modems.push_back(std::make_unique<ModemHayes>());
        m_b.conectar(p, m_modems.back()->pty());
    }
    // Something plugged in that never answers.
    void mudo(int p)
    {
        m_ptys.push_back(std::make_unique<Pty>());
        m_b.conectar(p, *m_ptys.back());
    }
    // The port opens but its CTS is low.
    void desenchufado(int p)
    {
        mudo(p);
        m_b.sinCTS(p);
    }

private:
    void escalas(int p, DispositivoSimulado::Protocolo protocolo, const Grupos &grupos)
    {
        auto d = std::make_unique<DispositivoSimulado>(protocolo);
        ASSERT_TRUE(d->enPty());
        if (protocolo == DispositivoSimulado::TORVA)
            d->setDireccion(30); // its own station address is never probed
        for (const auto &[direccion, presentes] : grupos)
            d->grupo(direccion, presentes);
        m_b.conectar(p, *d);
        m_dispositivos.push_back(std::move(d));
    }

    BancoAsistente &m_b;
    std::vector<std::unique_ptr<DispositivoSimulado>> m_dispositivos;
    std::vector<std::unique_ptr<ModemHayes>> m_modems;
    std::vector<std::unique_ptr<Pty>> m_ptys;
};
