// golden_corpus: runs a fixed corpus of inputs through every exported
// operation and hashes the bits of all outputs, one hash per operation and
// one over all of them.  The same corpus must give the same hashes with any
// compiler, optimisation level and target: that is the check that neither
// contraction into fused multiply-adds nor an optimisation changes a result.
//
// Usage: golden_corpus [--list] [--expect HASH]...
//   --list     print each operation's hash before the total
//   --expect   exit with status 1 unless the total equals one of the HASHes
//
// The corpus comes from a fixed 64-bit generator (splitmix64), so it needs
// no data files and is the same on every platform.  NaN results are hashed
// as one canonical NaN: the sign and payload of a NaN that arithmetic
// produces differ between processor families and carry no meaning here.

#include "korval_elementary.h"
#include "korval_special_public.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Part of what the hashes are made of: with another count the hashes differ, and a total recorded
// for --expect no longer applies.
constexpr int calls_per_operation = 2000;

// FNV-1a over the bits of doubles and ints.
class Hash {
public:
    // Hashes the representation, not the value, so 0.0 and -0.0 give different hashes and a change
    // in the last bit shows.
    void add(double x)
    {
        std::uint64_t u;
        if (std::isnan(x)) {
            u = 0x7ff8000000000000ULL;
        } else {
            // Copying the bytes is the defined way to read a double's bits; a cast pointer would
            // break the aliasing rules.
            std::memcpy(&u, &x, sizeof u);
        }
        add_word(u);
    }
    // Widened with its sign first, so the word does not depend on the width of int: -1 is hashed
    // as eight 0xff bytes.
    void add(int x) { add_word(static_cast<std::uint64_t>(static_cast<std::int64_t>(x))); }
    // Takes the other hash's state as one word of eight bytes. The result depends on the order in
    // which hashes are added, so the total depends on the order of the operations.
    void add(const Hash &other) { add_word(other.state_); }
    void add(const KORVAL_VECTOR &v)
    {
        for (double x : v.vec) {
            add(x);
        }
    }
    void add(const KORVAL_MATRIX &m)
    {
        for (const auto &row : m.mtx) {
            for (double x : row) {
                add(x);
            }
        }
    }
    void add(const KORVAL_QUAT &q)
    {
        for (double x : q.quat) {
            add(x);
        }
    }
    std::uint64_t value() const { return state_; }

private:
    // Bytes are taken by shifting, least significant first, not in memory order, so big-endian and
    // little-endian targets agree. The exclusive or comes before the multiplication, as FNV-1a
    // requires, and the product wraps modulo 2^64.
    void add_word(std::uint64_t u)
    {
        for (int i = 0; i < 8; ++i) {
            state_ ^= (u >> (8 * i)) & 0xffU;
            state_ *= 0x100000001b3ULL;
        }
    }
    std::uint64_t state_ = 0xcbf29ce484222325ULL;
};

// Inputs: random values of several kinds mixed with the edge values where
// the operations' contracts have thresholds or degenerate cases.
class Corpus {
public:
    // Each random choice in this class comes through here. Adding, removing or reordering one draw
    // in a step therefore shifts the inputs that follow it and changes that operation's hash. The
    // unsigned sums and products are meant to wrap.
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi) from the top 53 bits.
    double uniform(double lo, double hi)
    {
        // The shift leaves an integer below 2^53, which converts to double exactly: a draw of 2^63
        // becomes 2^52, then 0.5, the middle of the range. Fusing the product with the sum could
        // change the inputs themselves, not only the results.
        return lo + (hi - lo) * (static_cast<double>(next() >> 11) * 0x1.0p-53);
    }
    double edge()
    {
        // Several entries sit on both sides of a limit, such as 998 and the next double above it,
        // or 1 and its two neighbours. Others strain squaring: 1e-170 squared underflows to zero
        // and 1e200 squared overflows. The index is taken modulo the length of the list, so a new
        // entry also changes which values later draws pick.
        static const double values[] = {
            0.0, -0.0, 1.0, -1.0, 1e-16, -1e-16, 9.9e-17, -9.9e-17, 5e-17, 1e-30, -1e-30, 3e-31, 2e-30,
            1e-300, 1e-170, 1e200, -1e200, std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 999.0, 998.0,
            998.0000000000001, 0.5, 0.6, 0.8, 0.7071067811865475, 1e-11, 1e-10, 2.0, 1.0000000000000002,
            0.9999999999999999, 90.0, 180.0, 270.0, 360.0, -90.0, 44239.0, 3600.0, 30000.0};
        return values[next() % (sizeof values / sizeof values[0])];
    }
    // Mostly ordinary values in [-scale, scale), sometimes an edge value.
    double value(double scale)
    {
        // Consumes two draws either way, one for the choice and one for the value. An edge value
        // ignores the scale, so infinities and NaN can appear in any input made here.
        return (next() % 8 == 0) ? edge() : uniform(-scale, scale);
    }
    // A quarter of the results are new unit vectors, a quarter are near the last one, and only the
    // remaining half use the scale.
    KORVAL_VECTOR vector(double scale)
    {
        switch (next() % 4) {
        case 0:
            return unit();
        case 1: {
            // A direction close to the last unit vector handed out.
            KORVAL_VECTOR v = last_unit_;
            // Works on a copy, so repeated draws scatter around the same unit vector and do not
            // drift away from it. The library's own normalisation shapes this input: a changed bit
            // there can also move the hashes of other operations that take vectors.
            for (double &x : v.vec) {
                x += uniform(-1e-4, 1e-4);
            }
            KORVAL_normalize_vector(&v);
            return v;
        }
        default:
            // A braced list is evaluated from left to right, which fixes the order of the draws;
            // as function arguments they could be drawn in a different order by each compiler.
            return KORVAL_VECTOR{{value(scale), value(scale), value(scale)}};
        }
    }
    KORVAL_VECTOR unit()
    {
        const double ra = uniform(0.0, 360.0);
        const double dec = uniform(-90.0, 90.0);
        // Stores the result for vector() to reuse. A step that draws unit() and then vector() thus
        // gets a nearly parallel pair about one time in four.
        KORVAL_spherical_to_cartesian(&ra, &dec, &last_unit_);
        return last_unit_;
    }
    KORVAL_MATRIX matrix()
    {
        KORVAL_MATRIX m;
        // A quarter of the matrices have unrelated elements, possibly NaN or infinite, and need
        // not be rotations; the others are built from three angles by the library.
        if (next() % 4 == 0) {
            for (auto &row : m.mtx) {
                for (double &x : row) {
                    x = value(2.0);
                }
            }
        } else {
            const double r1 = uniform(-360.0, 360.0);
            const double r2 = uniform(0.0, 180.0);
            const double r3 = uniform(-360.0, 360.0);
            KORVAL_angles_to_matrix(&r1, &r2, &r3, &m);
        }
        return m;
    }
    KORVAL_ORBIT_MODEL orbit()
    {
        KORVAL_ORBIT_MODEL m;
        const double e = uniform(0.0, 0.02);
        const double incl = uniform(0.0, 3.14159);
        m.epoch_time = uniform(44000.0, 70000.0);
        m.sd_mean_anom = uniform(-1e-18, 1e-18);
        m.cir_vel = uniform(6000.0, 8000.0);
        // The library's own sine and cosine are used because those of the C library may differ in
        // the last bit between platforms, which would change the corpus.
        m.cos_orb_incl = elementary::cos(incl);
        m.eccentricity = e;
        // This and the next two fields follow from the same e: 0.01 gives 0.02, 1e-6 and 1.25e-4.
        m.two_x_ecc = 2.0 * e;
        m.ecc_cbd_x_ft = e * e * e;
        m.ecc_sqd_x_fh = 1.25 * e * e;
        // Like the other fields set from value(1.0), this may be NaN or infinite. The orbit tests
        // require that the ephemeris does not read these fields, so they must not affect its hash.
        m.ecc_cbd_x_t = value(1.0);
        m.fd_mean_anom = uniform(1e-3, 1.2e-3);
        m.rt_node_rad = uniform(-2e-6, 2e-6);
        m.rt_node_rev = value(1.0);
        m.arg_perigee = uniform(-7.0, 7.0);
        m.mean_anomaly = uniform(-7.0, 7.0);
        m.rt_chng_peri = uniform(-2e-6, 2e-6);
        m.rt_asc_node = uniform(-7.0, 7.0);
        m.sin_orb_incl = elementary::sin(incl);
        m.semilat_rect = uniform(6.6e6, 7.5e6);
        m.time_effect = value(1.0);
        m.sdma3sq = value(1.0);
        m.keshhorb = value(1.0);
        // Replaces the eccentricity alone; the fields derived from e keep their old values, so
        // such a record is deliberately inconsistent.
        if (next() % 16 == 0) {
            m.eccentricity = edge();
        }
        return m;
    }
    // A time near the record's epoch, or an edge value.
    double mjd_near(double epoch) { return (next() % 16 == 0) ? edge() : epoch + uniform(-30.0, 30.0); }

private:
    // The fixed start of the sequence. Each new Corpus begins here, with the x axis as its last
    // unit vector.
    std::uint64_t state_ = 0x6b6f7276616cULL;
    KORVAL_VECTOR last_unit_ = {{1.0, 0.0, 0.0}};
};

// A record whose elements the operations may or may not write.
KORVAL_VECTOR fresh_vector()
{
    // The fill makes an element that the operation leaves alone hash as a known number instead of
    // as uninitialised memory, so which elements get written is part of the hash.
    return KORVAL_VECTOR{{-7.0, -7.0, -7.0}};
}

KORVAL_MATRIX fresh_matrix()
{
    KORVAL_MATRIX m;
    for (auto &row : m.mtx) {
        for (double &x : row) {
            x = -7.0;
        }
    }
    return m;
}

using Step = void (*)(Corpus &, Hash &);

struct Operation {
    const char *name;
    Step step;
};

// The step of each operation, named as the operation: one call on inputs
// drawn from the corpus, its outputs hashed.
namespace step {

// The operation is a template argument, so each instance has the plain Step signature and fits the
// table. The inputs are drawn in separate statements to keep their order fixed.
template <void (*F)(const KORVAL_VECTOR *, const KORVAL_VECTOR *, KORVAL_VECTOR *)>
void vector_pair(Corpus &c, Hash &h)
{
    const KORVAL_VECTOR a = c.vector(1e3);
    const KORVAL_VECTOR b = c.vector(1e3);
    KORVAL_VECTOR out = fresh_vector();
    F(&a, &b, &out);
    h.add(out);
}

// Whatever the call leaves in the record is hashed, whether it changed the input or not.
template <void (*F)(KORVAL_VECTOR *)>
void vector_in_place(Corpus &c, Hash &h)
{
    KORVAL_VECTOR v = c.vector(1.0);
    F(&v);
    h.add(v);
}

template <void (*F)(const KORVAL_VECTOR *, const KORVAL_VECTOR *, KORVAL_MATRIX *)>
void matrix_from_pair(Corpus &c, Hash &h)
{
    const KORVAL_VECTOR a = c.vector(2.0);
    const KORVAL_VECTOR b = c.vector(2.0);
    KORVAL_MATRIX m = fresh_matrix();
    F(&a, &b, &m);
    h.add(m);
}

template <void (*F)(const KORVAL_MATRIX *, double *, double *)>
void matrix_to_two(Corpus &c, Hash &h)
{
    const KORVAL_MATRIX m = c.matrix();
    double r = -7.0;
    double d = -7.0;
    F(&m, &r, &d);
    h.add(r);
    h.add(d);
}

void scalar_product(Corpus &c, Hash &h)
{
    const double f = c.value(1e3);
    const KORVAL_VECTOR v = c.vector(1e3);
    KORVAL_VECTOR out = fresh_vector();
    KORVAL_scalar_product(&f, &v, &out);
    h.add(out);
}

void dot_product(Corpus &c, Hash &h)
{
    const KORVAL_VECTOR a = c.vector(1.0);
    const KORVAL_VECTOR b = c.vector(1.0);
    double dot = -7.0;
    KORVAL_dot_product(&a, &b, &dot);
    h.add(dot);
}

void initialize_vector(Corpus &c, Hash &h)
{
    KORVAL_VECTOR v = fresh_vector();
    KORVAL_initialize_vector(c.value(1e3), &v);
    h.add(v);
}

void copy_vector(Corpus &c, Hash &h)
{
    const KORVAL_VECTOR v = c.vector(1e3);
    KORVAL_VECTOR out = fresh_vector();
    KORVAL_copy_vector(&v, &out);
    h.add(out);
}

void float_to_vector(Corpus &c, Hash &h)
{
    // Narrowed before the call, so the operation receives values already rounded to float.
    const float f[3] = {static_cast<float>(c.value(1e3)), static_cast<float>(c.value(1.0)),
                        static_cast<float>(c.value(1e-20))};
    KORVAL_VECTOR out = fresh_vector();
    KORVAL_float_to_vector(f, &out);
    h.add(out);
}

void directional_vector(Corpus &c, Hash &h)
{
    const KORVAL_VECTOR p = c.unit();
    const KORVAL_VECTOR o = c.vector(2.0);
    KORVAL_VECTOR out = fresh_vector();
    KORVAL_directional_vector(&p, &o, &out);
    h.add(out);
}

void transpose_matrix(Corpus &c, Hash &h)
{
    KORVAL_MATRIX m = c.matrix();
    KORVAL_MATRIX out = fresh_matrix();
    KORVAL_transpose_matrix(&m, &out);
    h.add(out);
    // The in-place call comes last because it overwrites m, which the first call still needs as
    // input.
    KORVAL_transpose_matrix(&m, &m);
    h.add(m);
}

void copy_matrix(Corpus &c, Hash &h)
{
    const KORVAL_MATRIX m = c.matrix();
    KORVAL_MATRIX out = fresh_matrix();
    KORVAL_copy_matrix(&m, &out);
    h.add(out);
}

// Draws nothing, so each call hashes the same output; the fill would show an element that was not
// set.
void unit_matrix(Corpus &, Hash &h)
{
    KORVAL_MATRIX out = fresh_matrix();
    KORVAL_unit_matrix(&out);
    h.add(out);
}

void clean_matrix(Corpus &c, Hash &h)
{
    KORVAL_MATRIX m = c.matrix();
    const std::uint64_t row = c.next() % 3;
    const std::uint64_t column = c.next() % 3;
    // Puts an edge value into one element at random, so that even a proper rotation matrix reaches
    // the thresholds.
    m.mtx[row][column] = c.edge();
    KORVAL_clean_matrix(&m);
    h.add(m);
}

void matrix_multiply(Corpus &c, Hash &h)
{
    // The values 7 and -1 pin down how flags other than 0 and 1 are treated. The two flags are
    // drawn independently, so all sixteen pairs can occur.
    static const int flags[] = {0, 1, 7, -1};
    const KORVAL_MATRIX a = c.matrix();
    const KORVAL_MATRIX b = c.matrix();
    const int ta = flags[c.next() % 4];
    const int tb = flags[c.next() % 4];
    KORVAL_MATRIX out = fresh_matrix();
    KORVAL_matrix_multiply(&a, &ta, &b, &tb, &out);
    h.add(out);
}

void rotate_vector_by_matrix(Corpus &c, Hash &h)
{
    const KORVAL_MATRIX a = c.matrix();
    const KORVAL_VECTOR v = c.vector(10.0);
    KORVAL_VECTOR out = fresh_vector();
    KORVAL_rotate_vector_by_matrix(&a, &v, &out);
    h.add(out);
}

void rotate_by_transp_matrix(Corpus &c, Hash &h)
{
    const KORVAL_MATRIX a = c.matrix();
    const KORVAL_VECTOR v = c.vector(10.0);
    KORVAL_VECTOR out = fresh_vector();
    // The vector comes before the matrix here, the reverse of KORVAL_rotate_vector_by_matrix.
    KORVAL_rotate_by_transp_matrix(&v, &a, &out);
    h.add(out);
}

// Two doubles, drawn in order with the given scales, to a vector.
void two_to_vector(void (*f)(const double *, const double *, KORVAL_VECTOR *), Corpus &c, Hash &h, double scale_a,
                   double scale_b)
{
    // Drawn into named values first, since the order in which call arguments are evaluated is not
    // fixed.
    const double a = c.value(scale_a);
    const double b = c.value(scale_b);
    KORVAL_VECTOR out = fresh_vector();
    f(&a, &b, &out);
    h.add(out);
}

// A vector of the given scale to two doubles.
void vector_to_two(void (*f)(const KORVAL_VECTOR *, double *, double *), Corpus &c, Hash &h, double scale)
{
    const KORVAL_VECTOR v = c.vector(scale);
    double a = -7.0;
    double b = -7.0;
    f(&v, &a, &b);
    h.add(a);
    h.add(b);
}

void spherical_to_cartesian(Corpus &c, Hash &h)
{
    two_to_vector(KORVAL_spherical_to_cartesian, c, h, 720.0, 90.0);
}

void cartesian_to_spherical(Corpus &c, Hash &h)
{
    vector_to_two(KORVAL_cartesian_to_spherical, c, h, 1.0);
}

void project_to_unit_vector(Corpus &c, Hash &h)
{
    two_to_vector(KORVAL_project_to_unit_vector, c, h, 5000.0, 5000.0);
}

void unit_vector_to_project(Corpus &c, Hash &h)
{
    vector_to_two(KORVAL_unit_vector_to_project, c, h, 0.01);
}

void angles_to_matrix(Corpus &c, Hash &h)
{
    const double r1 = c.value(720.0);
    const double r2 = c.value(720.0);
    const double r3 = c.value(720.0);
    KORVAL_MATRIX out = fresh_matrix();
    KORVAL_angles_to_matrix(&r1, &r2, &r3, &out);
    h.add(out);
}

void quaternion_to_matrix(Corpus &c, Hash &h)
{
    KORVAL_QUAT q = {{c.value(0.6), c.value(0.6), c.value(0.6), c.value(1.0)}};
    // Four independent draws seldom form a unit quaternion. One time in eight the first element is
    // moved next to 1, so that the sum of squares is at least about 0.98 if the others are finite.
    if (c.next() % 8 == 0) {
        q.quat[0] = c.uniform(0.99, 1.01);
    }
    KORVAL_MATRIX out = fresh_matrix();
    KORVAL_quaternion_to_matrix(&q, &out);
    h.add(out);
}

void copy_quaternion(Corpus &c, Hash &h)
{
    const KORVAL_QUAT q = {{c.value(1.0), c.value(1.0), c.value(1.0), c.value(1.0)}};
    KORVAL_QUAT out = {{-7.0, -7.0, -7.0, -7.0}};
    KORVAL_copy_quaternion(&q, &out);
    h.add(out);
}

void ephemeris(Corpus &c, Hash &h)
{
    const KORVAL_ORBIT_MODEL m = c.orbit();
    KORVAL_VECTOR pos = fresh_vector();
    KORVAL_VECTOR vel = fresh_vector();
    KORVAL_ephemeris(c.mjd_near(m.epoch_time), &m, &pos, &vel);
    h.add(pos);
    h.add(vel);
}

void triad_to_matrix(Corpus &c, Hash &h)
{
    const KORVAL_VECTOR x = c.vector(1.0);
    const KORVAL_VECTOR y = c.vector(1.0);
    const KORVAL_VECTOR z = c.vector(1.0);
    KORVAL_MATRIX out = fresh_matrix();
    KORVAL_triad_to_matrix(&x, &y, &z, &out);
    h.add(out);
}

void get_matrix_from_offset(Corpus &c, Hash &h)
{
    const KORVAL_VECTOR x = c.vector(1.0);
    KORVAL_MATRIX out = fresh_matrix();
    KORVAL_get_matrix_from_offset(&x, &out);
    h.add(out);
}

void rotate_vector_about_axis(Corpus &c, Hash &h)
{
    const KORVAL_VECTOR p = c.unit();
    KORVAL_VECTOR a = c.vector(1.0);
    // Half of the factors are of ordinary size and half are below 1e-9, so that both clear and
    // vanishing rotations occur.
    const double scale = (c.next() % 2 == 0) ? c.uniform(0.0, 1.2) : c.uniform(0.0, 1e-9);
    KORVAL_scalar_product(&scale, &a, &a);
    KORVAL_VECTOR out = fresh_vector();
    KORVAL_rotate_vector_about_axis(&p, &a, &out);
    h.add(out);
}

void v3_pos_angle_from_north(Corpus &c, Hash &h)
{
    KORVAL_MATRIX m = c.matrix();
    if (c.next() % 8 == 0) {
        m.mtx[1][2] = c.edge();
    }
    double pa = -7.0;
    KORVAL_v3_pos_angle_from_north(&m, &pa);
    h.add(pa);
}

void separation_angle(Corpus &c, Hash &h)
{
    const KORVAL_VECTOR a = c.unit();
    // One pair in four is equal bit for bit. Of the rest a quarter, 3/16 of all, differ by a
    // slight disturbance of a, since a is the last unit vector handed out.
    const KORVAL_VECTOR b = (c.next() % 4 == 0) ? a : c.vector(1.0);
    h.add(KORVAL_separation_angle(&a, &b));
}

void set_fill_vector(Corpus &, Hash &h)
{
    KORVAL_VECTOR v = fresh_vector();
    KORVAL_set_fill_vector(&v);
    h.add(v);
}

void is_valid_vector(Corpus &c, Hash &h)
{
    // Drawn by component instead of through vector(), so about a third of the vectors, 169 in 512,
    // contain an edge value.
    const KORVAL_VECTOR v = {{c.value(1e3), c.value(1e3), c.value(1e3)}};
    h.add(KORVAL_is_valid_vector(&v));
}

void calc_net_vel(Corpus &c, Hash &h)
{
    const KORVAL_VECTOR k = c.vector(8e3);
    const KORVAL_VECTOR s = c.vector(3e4);
    const KORVAL_VECTOR m = c.vector(1e3);
    KORVAL_VECTOR out = fresh_vector();
    KORVAL_calc_net_vel(&k, &s, &m, &out);
    h.add(out);
}

void full_velocity_aberration(Corpus &c, Hash &h)
{
    const KORVAL_VECTOR p = c.unit();
    // The scale reaches only half of the velocities; the others have about unit length, so very
    // small speeds are covered too.
    const KORVAL_VECTOR v = c.vector(4e4);
    KORVAL_VECTOR out = fresh_vector();
    KORVAL_full_velocity_aberration(&p, &v, &out);
    h.add(out);
}

void remove_diff_vel_aberr(Corpus &c, Hash &h)
{
    const KORVAL_VECTOR d = c.unit();
    const KORVAL_VECTOR r = c.vector(1.0);
    const KORVAL_VECTOR v = c.vector(4e4);
    KORVAL_VECTOR out = fresh_vector();
    KORVAL_remove_diff_vel_aberr(&d, &r, &v, &out);
    h.add(out);
}

void remove_vel_aberr_matrix(Corpus &c, Hash &h)
{
    const KORVAL_MATRIX m = c.matrix();
    const KORVAL_VECTOR v = c.vector(4e4);
    KORVAL_MATRIX out = fresh_matrix();
    KORVAL_remove_vel_aberr_matrix(&m, &v, &out);
    h.add(out);
}

void cheby(Corpus &c, Hash &h)
{
    // The last name starts with 'X', which makes mt_eval_db_cheby below report an error.
    static const char *const targets[] = {"SUN", "MOON", "X-ERROR"};
    KORVAL_VECTOR pos = fresh_vector();
    KORVAL_VECTOR vel = fresh_vector();
    const double mjd = (c.next() % 8 == 0) ? c.edge() : c.uniform(36000.0, 74000.0);
    // The outputs are hashed after an error as well, so what the call leaves in them then is also
    // fixed.
    h.add(KORVAL_cheby(mjd, targets[c.next() % 3], &pos, &vel));
    h.add(pos);
    h.add(vel);
}

// These names let step::name find a template instance just as it finds a function. An operation
// listed in korval_operations.inc with no step of its name does not compile.
constexpr Step add_vectors = vector_pair<KORVAL_add_vectors>;
constexpr Step subtract_vectors = vector_pair<KORVAL_subtract_vectors>;
constexpr Step cross_product = vector_pair<KORVAL_cross_product>;
constexpr Step normalize_vector = vector_in_place<KORVAL_normalize_vector>;
constexpr Step complete_unit_vector = vector_in_place<KORVAL_complete_unit_vector>;
constexpr Step clean_vector = vector_in_place<KORVAL_clean_vector>;
constexpr Step transformation_matrix = matrix_from_pair<KORVAL_transformation_matrix>;
constexpr Step get_matrix_to_center = matrix_from_pair<KORVAL_get_matrix_to_center>;
constexpr Step get_matrix_from_2_points = matrix_from_pair<KORVAL_get_matrix_from_2_points>;
constexpr Step ra_dec_from_matrix = matrix_to_two<KORVAL_ra_dec_from_matrix>;

}  // namespace step

// Every operation of the public headers, in their order.
const Operation operations[] = {
#define KORVAL_OPERATION(name) {#name, step::name},
#include "korval_operations.inc"
#undef KORVAL_OPERATION
};

}  // namespace

// A deterministic stand-in for the moving-target component: the state is a
// fixed function of the time and the target's length, and a target that
// starts with 'X' is an error.
extern "C" void mt_cheby_set_pemo_conn(int *connection)
{
    (void)connection;
}

// For "SUN" with request 1 at 1000 seconds the state runs from 1 + 3 = 4 to 6 + 3 = 9. It is
// filled in even when the status reports an error.
extern "C" void mt_eval_db_cheby(char *target, int *request, double *seconds, double *state, int *status)
{
    const double length = static_cast<double>(std::strlen(target));
    for (int i = 0; i < 6; ++i) {
        state[i] = (*seconds * (i + 1)) * 1e-3 + length * *request;
    }
    *status = (target[0] == 'X') ? 4 : 0;
}

// Returns 2 for bad usage, 1 for a total that matches none of the expected hashes and 0 otherwise.
// With no --expect nothing is compared.
int main(int argc, char **argv)
{
    bool list = false;
    std::vector<std::string> expected;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        } else if (std::strcmp(argv[i], "--expect") == 0 && i + 1 < argc) {
            expected.emplace_back(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--list] [--expect HASH]...\n", argv[0]);
            return 2;
        }
    }

    Hash total;
    int count = 0;
    for (const Operation &op : operations) {
        // A new corpus for each operation makes its hash independent of the others: adding an
        // operation changes the total but not the hashes already listed.
        Corpus corpus;
        Hash h;
        for (int i = 0; i < calls_per_operation; ++i) {
            op.step(corpus, h);
        }
        if (list) {
            std::printf("%-26s %016llx\n", op.name, static_cast<unsigned long long>(h.value()));
        }
        total.add(h);
        ++count;
    }
    // Sixteen digits and the terminating null. The comparison below is between texts, so an
    // expected hash must be written in lower case with its leading zeros.
    char hex[17];
    (void)std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(total.value()));
    std::printf("%d operations, total %s\n", count, hex);
    if (!expected.empty() && std::find(expected.begin(), expected.end(), hex) == expected.end()) {
        std::fprintf(stderr, "golden hash mismatch: got %s, expected", hex);
        for (const std::string &h : expected) {
            std::fprintf(stderr, " %s", h.c_str());
        }
        std::fprintf(stderr, "\n");
        return 1;
    }
    return 0;
}
