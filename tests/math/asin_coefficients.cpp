// asin_coefficients - prints the Taylor coefficients of the arcsine tables of
// src/korval_math.cpp, computed with MPFR at 256 bits:
//
//   asin_coefficients near    the entries about t = i/128, 0 <= i <= 64
//   asin_coefficients high    the entries about t = 1 - c, c = 2^e (1 + (j + 1/2)/64),
//                             e = -5 .. -2, j = 0 .. 63, in the order of the bits of c
//
// asin(t + h) = a0 + a1 h + ... + a8 h^8: a0 = asin t, a1 = g0 = (1 - t^2)^(-1/2),
// a(n+1) = g(n)/(n + 1) with g(n+1) = ((2n + 1) t g(n) + n g(n-1)) / ((1 - t^2)(n + 1)).
// a0 is printed as a double and the rounded remainder, a1 as 26 significant
// bits and the rounded remainder, the others rounded to double.

#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr mpfr_prec_t bits = 256;
constexpr unsigned long degree = 8;

// Rounds v to prec bits, prints that and the remainder rounded to double.
void print_split(mpfr_srcptr v, mpfr_prec_t prec)
{
    mpfr_t hi;
    mpfr_t lo;
    mpfr_init2(hi, prec);
    mpfr_init2(lo, bits);
    mpfr_set(hi, v, MPFR_RNDN);
    mpfr_sub(lo, v, hi, MPFR_RNDN);
    std::printf("%a, %a", mpfr_get_d(hi, MPFR_RNDN), mpfr_get_d(lo, MPFR_RNDN));
    mpfr_clear(hi);
    mpfr_clear(lo);
}

void print_entry(double t_value)
{
    mpfr_t t;
    mpfr_t w; // 1 - t^2
    mpfr_t g[degree];
    mpfr_t a;
    mpfr_t s;
    mpfr_inits2(bits, t, w, a, s, static_cast<mpfr_ptr>(nullptr));
    for (auto& gn : g) {
        mpfr_init2(gn, bits);
    }
    mpfr_set_d(t, t_value, MPFR_RNDN);
    mpfr_sqr(w, t, MPFR_RNDN);
    mpfr_ui_sub(w, 1, w, MPFR_RNDN);
    mpfr_rec_sqrt(g[0], w, MPFR_RNDN);
    for (unsigned long n = 0; n + 1 < degree; ++n) {
        mpfr_mul(s, t, g[n], MPFR_RNDN);
        mpfr_mul_ui(s, s, 2 * n + 1, MPFR_RNDN);
        if (n > 0) {
            mpfr_mul_ui(a, g[n - 1], n, MPFR_RNDN);
            mpfr_add(s, s, a, MPFR_RNDN);
        }
        mpfr_div(s, s, w, MPFR_RNDN);
        mpfr_div_ui(g[n + 1], s, n + 1, MPFR_RNDN);
    }
    std::printf("    {");
    mpfr_asin(a, t, MPFR_RNDN);
    print_split(a, 53);
    std::printf(", ");
    print_split(g[0], 26);
    for (unsigned long k = 2; k <= degree; ++k) {
        mpfr_div_ui(a, g[k - 1], k, MPFR_RNDN);
        std::printf(", %a", mpfr_get_d(a, MPFR_RNDN));
    }
    std::printf("},\n");
    mpfr_clears(t, w, a, s, static_cast<mpfr_ptr>(nullptr));
    for (auto& gn : g) {
        mpfr_clear(gn);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "near") == 0) {
        for (int i = 0; i <= 64; ++i) {
            print_entry(i / 128.0);
        }
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "high") == 0) {
        for (int e = -5; e <= -2; ++e) {
            for (int j = 0; j < 64; ++j) {
                print_entry(1.0 - std::ldexp(1.0 + (j + 0.5) / 64.0, e));
            }
        }
        return 0;
    }
    std::fprintf(stderr, "usage: asin_coefficients near|high\n");
    return 2;
}
