#pragma once
// What the benchmark programs share: runs interleaved at random (the
// machine may be shared), and the median of each measurement kept for the
// ratios they print at the end.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Shows every run as usual and keeps the median time of each measurement.
class Anotador : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median" &&
                !r.error_occurred)
                tiempos[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> tiempos;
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
