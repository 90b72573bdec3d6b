// math_accuracy - korval's sin, cos, sincos, atan2, asin and acos against
// MPFR: every result within 1 ulp of the exact value (faithful) and at least
// 99.5% correctly rounded, on random arguments in each range the library
// uses and on hard arguments (near multiples of pi/2, near the edges of the
// tables and of the branches).
//
//   math_accuracy [COUNT [THREADS]]
//
// COUNT random arguments per function and range (default 20000, the test
// suite's sample; the README's figures use 10000000).  Prints one row per
// function and range; exit status 1 when a row fails.

#include "korval_math.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr mpfr_prec_t exact_bits = 256;
constexpr double wanted_rate = 99.5;

struct args {
    double x;
    double y; // second argument of atan2
};

using generator = std::function<args(std::mt19937_64&, std::uint64_t)>;

struct tally {
    std::uint64_t count = 0;
    std::uint64_t correct = 0;
    double worst_ulps = 0.0;
    args worst = {0, 0};
};

struct function {
    const char* name;
    double (*korval)(double, double);
    int (*exact)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr);
};

int mpfr_sin2(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr) { return mpfr_sin(r, x, MPFR_RNDN); }
int mpfr_cos2(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr) { return mpfr_cos(r, x, MPFR_RNDN); }
int mpfr_asin2(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr) { return mpfr_asin(r, x, MPFR_RNDN); }
int mpfr_acos2(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr) { return mpfr_acos(r, x, MPFR_RNDN); }
int mpfr_atan2_yx(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y) { return mpfr_atan2(r, y, x, MPFR_RNDN); }

double sincos_sin(double x, double)
{
    double s = 0;
    double c = 0;
    korval_sincos(x, &s, &c);
    return s;
}

double sincos_cos(double x, double)
{
    double s = 0;
    double c = 0;
    korval_sincos(x, &s, &c);
    return c;
}

const function functions[] = {
    {"sin", [](double x, double) { return korval_sin(x); }, mpfr_sin2},
    {"cos", [](double x, double) { return korval_cos(x); }, mpfr_cos2},
    {"sincos (sin)", sincos_sin, mpfr_sin2},
    {"sincos (cos)", sincos_cos, mpfr_cos2},
    {"atan2", [](double x, double y) { return korval_atan2(y, x); }, mpfr_atan2_yx},
    {"asin", [](double x, double) { return korval_asin(x); }, mpfr_asin2},
    {"acos", [](double x, double) { return korval_acos(x); }, mpfr_acos2},
};

double uniform(std::mt19937_64& rng, double lo, double hi)
{
    return lo + (hi - lo) * std::uniform_real_distribution<double>(0.0, 1.0)(rng);
}

// A double of random sign and significand with exponent in [lo, hi].
double log_uniform(std::mt19937_64& rng, int lo, int hi)
{
    const double m = std::uniform_real_distribution<double>(1.0, 2.0)(rng);
    const int e = std::uniform_int_distribution<int>(lo, hi)(rng);
    return ((rng() & 1) ? -1.0 : 1.0) * std::ldexp(m, e);
}

// v stepped by k ulps.
double ulps_away(double v, int k)
{
    for (; k > 0; --k) {
        v = std::nextafter(v, HUGE_VAL);
    }
    for (; k < 0; ++k) {
        v = std::nextafter(v, -HUGE_VAL);
    }
    return v;
}

int small_step(std::mt19937_64& rng) { return std::uniform_int_distribution<int>(-40, 40)(rng); }

// Hard arguments of sin and cos: the doubles nearest k pi/2 and those nearest
// the edges (i +- 1/2)/64 of the table around a multiple of pi/2, and the
// double closest to a multiple of pi/2 of all.
args sin_hard(std::mt19937_64& rng, std::uint64_t n)
{
    const double half_pi = 1.5707963267948966;
    if (n == 0) {
        return {6381956970095103.0 * std::ldexp(1.0, 797), 0};
    }
    const double k = std::floor(uniform(rng, -1e6, 1e6));
    if (rng() & 1) {
        return {ulps_away(k * half_pi, small_step(rng)), 0};
    }
    const double edge = (std::floor(uniform(rng, 0, 51)) + 0.5) / 64.0;
    const double base = std::floor(uniform(rng, -4, 4)) * half_pi;
    return {ulps_away(base + ((rng() & 1) ? edge : -edge), small_step(rng)), 0};
}

// Hard arguments of atan2: ratios near the table edges (i +- 1/2)/64, near 1
// (the octant fold) and tiny or huge.
args atan2_hard(std::mt19937_64& rng, std::uint64_t)
{
    const double x = log_uniform(rng, -30, 30);
    switch (rng() % 3) {
    case 0: return {x, ulps_away(x * (std::floor(uniform(rng, 0, 64)) + 0.5) / 64.0, small_step(rng))};
    case 1: return {x, ulps_away(x, small_step(rng))};
    default: return {x, log_uniform(rng, -1074, 1023)};
    }
}

// Hard arguments of asin and acos: near 1/2 and 1/sqrt(2), near 1 - 2^-k,
// k = 2 .. 5 (the edges of the table above 1/2), near 1, and tiny.
args inverse_hard(std::mt19937_64& rng, std::uint64_t)
{
    const double sign = (rng() & 1) ? -1.0 : 1.0;
    switch (rng() % 5) {
    case 0: return {sign * ulps_away(0.5, small_step(rng)), 0};
    case 3: return {sign * ulps_away(1.0 - std::ldexp(1.0, -std::uniform_int_distribution<int>(2, 5)(rng)), small_step(rng)), 0};
    case 1: return {sign * ulps_away(0.7071067811865476, small_step(rng)), 0};
    case 2: return {sign * (1.0 - std::ldexp(std::floor(uniform(rng, 1, 1 << 20)), -53)), 0};
    default: return {sign * std::ldexp(uniform(rng, 1, 2), -std::uniform_int_distribution<int>(20, 70)(rng)), 0};
    }
}

struct range {
    const char* name;
    generator make;
};

const double two_pi = 6.283185307179586;

const range trig_ranges[] = {
    {"[-pi/4, pi/4]", [](std::mt19937_64& rng, std::uint64_t) { return args{uniform(rng, -0.7853981633974483, 0.7853981633974483), 0}; }},
    {"[-2pi, 2pi]", [](std::mt19937_64& rng, std::uint64_t) { return args{uniform(rng, -two_pi, two_pi), 0}; }},
    {"[-1e6, 1e6]", [](std::mt19937_64& rng, std::uint64_t) { return args{uniform(rng, -1e6, 1e6), 0}; }},
    {"2^20 <= |x| < 2^1024", [](std::mt19937_64& rng, std::uint64_t) { return args{log_uniform(rng, 20, 1023), 0}; }},
    {"hard", sin_hard},
};

const range atan2_ranges[] = {
    {"(x, y) in [-1, 1]^2", [](std::mt19937_64& rng, std::uint64_t) { return args{uniform(rng, -1, 1), uniform(rng, -1, 1)}; }},
    {"|x|, |y| in 2^[-1074, 1023]", [](std::mt19937_64& rng, std::uint64_t) { return args{log_uniform(rng, -1074, 1023), log_uniform(rng, -1074, 1023)}; }},
    {"hard", atan2_hard},
};

const range inverse_ranges[] = {
    {"[-1, 1]", [](std::mt19937_64& rng, std::uint64_t) { return args{uniform(rng, -1, 1), 0}; }},
    {"hard", inverse_hard},
};

// Error of got in ulps of the exact value's binade; correct when got is the
// exact value rounded to nearest.
void measure(const function& f, const generator& make, std::uint64_t count, std::uint64_t seed, tally& t)
{
    std::mt19937_64 rng(seed);
    mpfr_t x, y, exact, rounded;
    mpfr_inits2(exact_bits, x, y, exact, (mpfr_ptr)nullptr);
    mpfr_init2(rounded, 53);
    for (std::uint64_t n = 0; n < count; ++n) {
        const args a = make(rng, (seed == 1) ? n : n + 1);
        const double got = f.korval(a.x, a.y);
        mpfr_set_d(x, a.x, MPFR_RNDN);
        mpfr_set_d(y, a.y, MPFR_RNDN);
        f.exact(exact, x, y);
        mpfr_set(rounded, exact, MPFR_RNDN);
        const double want = mpfr_get_d(rounded, MPFR_RNDN);
        ++t.count;
        double ulps = 0.0;
        if (std::memcmp(&got, &want, sizeof got) == 0) {
            ++t.correct;
            mpfr_sub_d(exact, exact, got, MPFR_RNDN);
        } else {
            mpfr_sub_d(exact, exact, got, MPFR_RNDN);
        }
        // ulp of want (its binade; the least subnormal for tiny values)
        const double ulp = (want == 0.0) ? 4.9406564584124654e-324
                                         : std::max(std::nextafter(std::fabs(want), HUGE_VAL) - std::fabs(want),
                                                    4.9406564584124654e-324);
        ulps = std::fabs(mpfr_get_d(exact, MPFR_RNDN)) / ulp;
        if (std::isnan(got) || ulps > t.worst_ulps) {
            t.worst_ulps = std::isnan(got) ? HUGE_VAL : ulps;
            t.worst = a;
        }
    }
    mpfr_clears(x, y, exact, rounded, (mpfr_ptr)nullptr);
    mpfr_free_cache(); // this thread's constants (pi and others)
}

bool report(const function& f, const range& r, std::uint64_t count, unsigned threads)
{
    std::vector<tally> parts(threads);
    std::vector<std::thread> workers;
    for (unsigned k = 0; k < threads; ++k) {
        const std::uint64_t share = count / threads + ((k < count % threads) ? 1 : 0);
        workers.emplace_back([&, k, share] { measure(f, r.make, share, k + 1, parts[k]); });
    }
    tally t;
    for (unsigned k = 0; k < threads; ++k) {
        workers[k].join();
        t.count += parts[k].count;
        t.correct += parts[k].correct;
        if (parts[k].worst_ulps >= t.worst_ulps) {
            t.worst_ulps = parts[k].worst_ulps;
            t.worst = parts[k].worst;
        }
    }
    const double rate = 100.0 * static_cast<double>(t.correct) / static_cast<double>(t.count);
    const bool ok = t.worst_ulps < 1.0 && rate >= wanted_rate;
    std::printf("%-13s %-28s %10llu  %8.4f%% correctly rounded  max %.3f ulp (at %a, %a)%s\n", f.name, r.name,
                static_cast<unsigned long long>(t.count), rate, t.worst_ulps, t.worst.x, t.worst.y,
                ok ? "" : "  FAILED");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    const std::uint64_t count = (argc > 1) ? std::strtoull(argv[1], nullptr, 10) : 20000;
    const auto threads = static_cast<unsigned>((argc > 2) ? std::strtoul(argv[2], nullptr, 10) : 1);
    if (count == 0 || threads == 0) {
        std::fprintf(stderr, "usage: math_accuracy [COUNT [THREADS]]\n");
        return 2;
    }
    bool ok = true;
    for (const function& f : functions) {
        const std::string name = f.name;
        if (name == "atan2") {
            for (const range& r : atan2_ranges) {
                ok = report(f, r, count, threads) && ok;
            }
        } else if (name == "asin" || name == "acos") {
            for (const range& r : inverse_ranges) {
                ok = report(f, r, count, threads) && ok;
            }
        } else {
            for (const range& r : trig_ranges) {
                ok = report(f, r, count, threads) && ok;
            }
        }
    }
    return ok ? 0 : 1;
}
