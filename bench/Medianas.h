#pragma once
// What the Google Benchmark programs share: runs interleaved at random (the
// machine may be shared), and the median and the fastest run of each
// measurement, in wall and CPU time, kept for the ratios they print.

#include "Medida.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Shows every run as usual and keeps, per measurement, the median of its
// repetitions and its fastest repetition, in wall and CPU time (seconds).
class Anotador : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            const std::string &nombre = r.run_name.function_name;
            const Tiempo t{r.GetAdjustedRealTime() * escala(r), r.GetAdjustedCPUTime() * escala(r)};
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medianas[nombre] = t;
            else if (r.run_type == Run::RT_Iteration)
                runsDe[nombre].push_back(t);
        }
    }

    // Prints a measurement against its baseline by their function names:
    // medians, and the ratio of the fastest runs beside them.
    void razon(const char *titulo, const char *base, const char *programa, double objetivo) const
    {
        const auto b = medianas.find(base);
        const auto p = medianas.find(programa);
        if (b == medianas.end() || p == medianas.end())
            return;
        imprimirRazon(titulo, p->second, b->second, objetivo);
        const Tiempo mb = minimo(runsDe.at(base));
        const Tiempo mp = minimo(runsDe.at(programa));
        std::printf(
            "  fastest runs: %.2fx wall, %.2fx CPU\n", mp.pared / mb.pared, mp.cpu / mb.cpu);
    }

    std::map<std::string, Tiempo> medianas;
    std::map<std::string, std::vector<Tiempo>> runsDe;

private:
    static double escala(const Run &r)
    {
        return 1.0 / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
};

// benchmark::Initialize with random interleaving of the runs switched on.
inline void iniciarMedidas(int argc, char **argv)
{
    std::vector<char *> args(argv, argv + argc);
    static char intercalar[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, intercalar);
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
}
