#pragma once
// Time measurements the benchmark programs share: wall and CPU time read
// together, medians and fastest runs, and one way of printing a measurement
// against its baseline.
//
// Wall time swings with whatever else the machine is doing; the CPU time
// the process spent does much less, so every ratio is printed on both and
// the target is judged on CPU time.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

// Wall and CPU time in seconds: a point in time, or the span between two.
struct Tiempo
{
    double pared = 0;
    double cpu = 0;

    Tiempo operator-(const Tiempo &o) const { return {pared - o.pared, cpu - o.cpu}; }
    Tiempo &operator+=(const Tiempo &o)
    {
        pared += o.pared;
        cpu += o.cpu;
        return *this;
    }
};

// The process's CPU time (every thread) beside the monotonic clock.
inline Tiempo ahora()
{
    timespec p{};
    timespec c{};
    clock_gettime(CLOCK_MONOTONIC, &p);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c);
    return {double(p.tv_sec) + double(p.tv_nsec) / 1e9, double(c.tv_sec) + double(c.tv_nsec) / 1e9};
}

// Measures a span of wall and CPU time.
class Cronometro
{
public:
    Cronometro()
        : m_inicio(ahora())
    {}
    void reiniciar() { m_inicio = ahora(); }
    Tiempo transcurrido() const { return ahora() - m_inicio; }

private:
    Tiempo m_inicio;
};

// The median of each of wall and CPU time over a set of runs, taken apart
// (the run with the median wall time need not have the median CPU time).
inline Tiempo mediana(std::vector<Tiempo> v)
{
    if (v.empty())
        return {};
    std::vector<double> p;
    std::vector<double> c;
    for (const Tiempo &t : v) {
        p.push_back(t.pared);
        c.push_back(t.cpu);
    }
    std::sort(p.begin(), p.end());
    std::sort(c.begin(), c.end());
    return {p[p.size() / 2], c[c.size() / 2]};
}

// The fastest run of each of wall and CPU time.
inline Tiempo minimo(const std::vector<Tiempo> &v)
{
    if (v.empty())
        return {};
    Tiempo m = v.front();
    for (const Tiempo &t : v) {
        m.pared = std::min(m.pared, t.pared);
        m.cpu = std::min(m.cpu, t.cpu);
    }
    return m;
}

// One line: the program's time against its baseline's, wall and CPU, the
// ratio of each, and the target judged on the CPU ratio. The ratio is
// program / baseline, so a target "at most" bounds it from above; with
// masEsMejor (a rate, a share of the baseline's speed) the ratio is
// baseline time / program time and the target bounds it from below. A
// target of 0 prints the ratios alone.
inline void imprimirRazon(const char *titulo,
                          const Tiempo &programa,
                          const Tiempo &base,
                          double objetivo,
                          bool masEsMejor = false)
{
    const double rPared = masEsMejor ? base.pared / programa.pared : programa.pared / base.pared;
    const double rCpu = masEsMejor ? base.cpu / programa.cpu : programa.cpu / base.cpu;
    std::printf("%s\n  program %.1f ms wall, %.1f ms CPU; baseline %.1f ms wall, %.1f ms CPU\n"
                "  ratio %.2fx wall, %.2fx CPU",
                titulo,
                programa.pared * 1e3,
                programa.cpu * 1e3,
                base.pared * 1e3,
                base.cpu * 1e3,
                rPared,
                rCpu);
    if (objetivo > 0) {
        const bool cumple = masEsMejor ? rCpu >= objetivo : rCpu <= objetivo;
        std::printf(" (target %s %.2fx CPU: %s)",
                    masEsMejor ? "at least" : "at most",
                    objetivo,
                    cumple ? "met" : "NOT met");
    }
    std::printf("\n");
}
