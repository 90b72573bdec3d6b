// bench_main.cpp - times every case of cases.h with Google Benchmark.
//
// Each benchmark is named "<operation>|<implementation>"; scripts/bench
// reads the names back to build the comparison table.  The body of a case
// is inlined into its timing loop, so an inlined peer (Eigen) pays nothing
// for the call while a shared library (korval, ERFA) pays its call and PLT.

#include "cases.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Registrar {
    std::string current;

    void op(const char *name, const char *, int, const char *, const char *, const char * = "") { current = name; }

    template <class Body>
    void operator()(const char *impl, Body body)
    {
        benchmark::RegisterBenchmark((current + "|" + impl).c_str(), [body](benchmark::State &state) {
            std::size_t i = 0;
            for (auto _ : state) {
                body(i);
                i = (i + 1) & (bench::ring_size - 1);
            }
        });
    }
};

}  // namespace

int main(int argc, char **argv)
{
    Registrar reg;
    bench::for_each_case(reg);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
