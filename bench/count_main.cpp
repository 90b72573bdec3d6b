// count_main.cpp - the instruction-count driver for callgrind.
//
// Run as  valgrind --tool=callgrind --collect-atstart=no korval_count [N]
// For each case of cases.h it first runs one round of the ring uncounted
// (binding the PLT, touching every page), then switches collection on for N
// calls (default 100000) and dumps the counts under the name
// "<operation>|<implementation>".  Dividing a dump's instructions by N and
// taking off the "(loop)|loop" dump gives the instructions of one call as
// its caller pays them: argument set-up, call, PLT and body.  It also prints
// the bound of every operation, one line "bound<TAB>op<TAB>group<TAB>flops
// <TAB>calls<TAB>breakdown<TAB>floor" each, for scripts/bench.

#include "cases.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Counter {
    std::size_t calls;
    std::string current;

    void op(const char *name, const char *group, int flops, const char *libm, const char *breakdown,
            const char *floor = "")
    {
        current = name;
        std::printf("bound\t%s\t%s\t%d\t%s\t%s\t%s\n", name, group, flops, libm, breakdown, floor);
    }

    template <class Body>
    void operator()(const char *impl, Body body)
    {
        for (std::size_t i = 0; i < bench::ring_size; ++i) {
            body(i);
        }
        CALLGRIND_TOGGLE_COLLECT;
        for (std::size_t n = 0, i = 0; n < calls; ++n) {
            body(i);
            i = (i + 1) & (bench::ring_size - 1);
        }
        CALLGRIND_TOGGLE_COLLECT;
        const std::string name = current + "|" + impl;  // must outlive the request
        CALLGRIND_DUMP_STATS_AT(name.c_str());
    }
};

}  // namespace

int main(int argc, char **argv)
{
    Counter counter{argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000UL, {}};
    std::printf("calls\t%zu\n", counter.calls);
    bench::for_each_case(counter);
    return 0;
}
