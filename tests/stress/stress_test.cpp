// Concurrency stress: every reentrant operation, and the moving-target
// component both through KORVAL_cheby and directly, from 16 threads at once
// on disjoint records, each thread's results compared bit for bit with a
// serial run over the same records.  Built under ThreadSanitizer it also
// shows any data race inside the library or the component.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "korval_mt.h"
#include "korval_special_public.h"

namespace {

constexpr unsigned thread_count = 16;
constexpr std::size_t records_per_thread = 64;
constexpr std::size_t record_count = thread_count * records_per_thread;
// Each thread goes over its records this many times, so that the threads
// overlap for long enough to matter.
constexpr int passes = 8;

// Inputs of one record, drawn from a fixed seed and the record's index.
struct Record {
    KORVAL_VECTOR u1, u2, u3;   // unit directions
    KORVAL_VECTOR axis;         // rotation axis whose length is a sine
    KORVAL_VECTOR vel;          // velocity, m/s
    KORVAL_MATRIX m1, m2;       // attitude matrices
    KORVAL_QUAT q;
    double ra, dec, pa;         // degrees
    double y, z;                // arcseconds
    float f[3];
    int flag_a, flag_b;
    double mjd;
    double mjd_early;           // around the span of the small database
    KORVAL_ORBIT_MODEL orbit;
};

// The bits of every result of one record, in call order.
using Results = std::vector<std::uint64_t>;

class Sink {
public:
    void put(double x)
    {
        std::uint64_t u;
        std::memcpy(&u, &x, sizeof u);
        bits_.push_back(u);
    }
    void put(const KORVAL_VECTOR &v)
    {
        for (double x : v.vec) {
            put(x);
        }
    }
    void put(const KORVAL_MATRIX &m)
    {
        for (const double (&row)[3] : m.mtx) {
            for (double x : row) {
                put(x);
            }
        }
    }
    Results take() { return std::move(bits_); }

private:
    Results bits_;
};

KORVAL_VECTOR random_unit(std::mt19937_64 &gen)
{
    std::uniform_real_distribution<double> ra(0.0, 360.0);
    std::uniform_real_distribution<double> dec(-90.0, 90.0);
    const double r = ra(gen);
    const double d = dec(gen);
    KORVAL_VECTOR v;
    KORVAL_spherical_to_cartesian(&r, &d, &v);
    return v;
}

KORVAL_MATRIX random_attitude(std::mt19937_64 &gen)
{
    std::uniform_real_distribution<double> angle(-180.0, 180.0);
    const double r1 = angle(gen);
    const double r2 = angle(gen);
    const double r3 = angle(gen);
    KORVAL_MATRIX m;
    KORVAL_angles_to_matrix(&r1, &r2, &r3, &m);
    return m;
}

// A low-Earth orbit with small random changes to its elements.
KORVAL_ORBIT_MODEL random_orbit(std::mt19937_64 &gen)
{
    std::uniform_real_distribution<double> unit_interval(0.0, 1.0);
    const double ecc = 0.002 * unit_interval(gen);
    const double incl = 0.5 + 0.1 * unit_interval(gen);
    KORVAL_ORBIT_MODEL o{};
    o.epoch_time = 60000.0 + unit_interval(gen);
    o.sd_mean_anom = 1e-15 * unit_interval(gen);
    o.cir_vel = 7600.0 + unit_interval(gen);
    o.cos_orb_incl = std::cos(incl);
    o.sin_orb_incl = std::sin(incl);
    o.eccentricity = ecc;
    o.two_x_ecc = 2.0 * ecc;
    o.ecc_sqd_x_fh = 1.25 * ecc * ecc;
    o.ecc_cbd_x_ft = 13.0 / 12.0 * ecc * ecc * ecc;
    o.fd_mean_anom = 0.0011 + 1e-6 * unit_interval(gen);
    o.rt_node_rad = -1e-6 * unit_interval(gen);
    o.arg_perigee = 6.0 * unit_interval(gen);
    o.mean_anomaly = 6.0 * unit_interval(gen);
    o.rt_chng_peri = 1e-6 * unit_interval(gen);
    o.rt_asc_node = 6.0 * unit_interval(gen);
    o.semilat_rect = 6.9e6 + 1e3 * unit_interval(gen);
    return o;
}

Record make_record(std::size_t index)
{
    std::mt19937_64 gen(0x6b6f7276616cULL + index);
    std::uniform_real_distribution<double> sym(-1.0, 1.0);
    Record r{};
    r.u1 = random_unit(gen);
    r.u2 = random_unit(gen);
    r.u3 = random_unit(gen);
    r.axis = {{0.3 * sym(gen), 0.3 * sym(gen), 0.3 * sym(gen)}};
    r.vel = {{3e4 * sym(gen), 3e4 * sym(gen), 3e4 * sym(gen)}};
    r.m1 = random_attitude(gen);
    r.m2 = random_attitude(gen);
    r.q = {{0.5 * sym(gen), 0.5 * sym(gen), 0.5 * sym(gen), 0.0}};
    r.ra = 180.0 + 180.0 * sym(gen);
    r.dec = 90.0 * sym(gen);
    r.pa = 180.0 + 180.0 * sym(gen);
    r.y = 3600.0 * sym(gen);
    r.z = 3600.0 * sym(gen);
    for (float &x : r.f) {
        x = static_cast<float>(sym(gen));
    }
    r.flag_a = static_cast<int>(index % 2);
    r.flag_b = static_cast<int>(index / 2 % 2);
    r.mjd = 60000.0 + 30.0 * (sym(gen) + 1.0);
    r.mjd_early = 36950.0 + 50.0 * sym(gen);
    r.orbit = random_orbit(gen);
    return r;
}

// Vector algebra, matrix algebra, sky angles and attitude representations.
void run_general(const Record &r, Sink &out)
{
    KORVAL_VECTOR v;
    KORVAL_VECTOR w;
    double x;
    KORVAL_add_vectors(&r.u1, &r.u2, &v);
    out.put(v);
    KORVAL_subtract_vectors(&r.u1, &r.u2, &v);
    out.put(v);
    KORVAL_scalar_product(&r.y, &r.u3, &v);
    out.put(v);
    KORVAL_dot_product(&r.u1, &r.u3, &x);
    out.put(x);
    KORVAL_cross_product(&r.u1, &r.u2, &v);
    out.put(v);
    KORVAL_copy_vector(&r.vel, &w);
    KORVAL_normalize_vector(&w);
    out.put(w);
    KORVAL_copy_vector(&r.axis, &w);
    KORVAL_complete_unit_vector(&w);
    out.put(w);
    KORVAL_initialize_vector(r.dec, &w);
    KORVAL_clean_vector(&w);
    out.put(w);
    KORVAL_float_to_vector(r.f, &w);
    out.put(w);
    KORVAL_directional_vector(&r.u1, &r.u2, &w);
    out.put(w);

    KORVAL_MATRIX m;
    KORVAL_MATRIX n;
    KORVAL_transpose_matrix(&r.m1, &m);
    out.put(m);
    KORVAL_copy_matrix(&r.m2, &n);
    KORVAL_clean_matrix(&n);
    out.put(n);
    KORVAL_unit_matrix(&n);
    out.put(n);
    KORVAL_matrix_multiply(&r.m1, &r.flag_a, &r.m2, &r.flag_b, &m);
    out.put(m);
    KORVAL_rotate_vector_by_matrix(&r.m1, &r.u1, &v);
    out.put(v);
    KORVAL_rotate_by_transp_matrix(&r.u1, &r.m2, &v);
    out.put(v);

    double ra;
    double dec;
    KORVAL_spherical_to_cartesian(&r.ra, &r.dec, &v);
    out.put(v);
    KORVAL_cartesian_to_spherical(&r.u2, &ra, &dec);
    out.put(ra);
    out.put(dec);
    KORVAL_project_to_unit_vector(&r.y, &r.z, &v);
    out.put(v);
    KORVAL_unit_vector_to_project(&r.axis, &ra, &dec);
    out.put(ra);
    out.put(dec);
    KORVAL_angles_to_matrix(&r.ra, &r.dec, &r.pa, &m);
    out.put(m);
    KORVAL_QUAT q;
    KORVAL_copy_quaternion(&r.q, &q);
    KORVAL_quaternion_to_matrix(&q, &m);
    out.put(m);

    KORVAL_ephemeris(r.mjd, &r.orbit, &v, &w);
    out.put(v);
    out.put(w);
}

// Frames from vectors, pointing readouts, fill vectors and aberration.
void run_special(const Record &r, Sink &out)
{
    KORVAL_MATRIX m;
    KORVAL_triad_to_matrix(&r.u1, &r.u2, &r.u3, &m);
    out.put(m);
    KORVAL_transformation_matrix(&r.u1, &r.u2, &m);
    out.put(m);
    KORVAL_get_matrix_from_offset(&r.u3, &m);
    out.put(m);
    KORVAL_get_matrix_to_center(&r.u1, &r.u3, &m);
    out.put(m);
    KORVAL_get_matrix_from_2_points(&r.u2, &r.u3, &m);
    out.put(m);
    KORVAL_VECTOR v;
    KORVAL_rotate_vector_about_axis(&r.u1, &r.axis, &v);
    out.put(v);

    double ra;
    double dec;
    double pa;
    KORVAL_ra_dec_from_matrix(&r.m1, &ra, &dec);
    KORVAL_v3_pos_angle_from_north(&r.m1, &pa);
    out.put(ra);
    out.put(dec);
    out.put(pa);
    out.put(KORVAL_separation_angle(&r.u1, &r.u2));
    KORVAL_set_fill_vector(&v);
    out.put(v);
    out.put(KORVAL_is_valid_vector(&v) + 2.0 * KORVAL_is_valid_vector(&r.u1));

    KORVAL_calc_net_vel(&r.vel, &r.axis, &r.u3, &v);
    out.put(v);
    KORVAL_full_velocity_aberration(&r.u1, &r.vel, &v);
    out.put(v);
    KORVAL_project_to_unit_vector(&r.y, &r.z, &v);
    KORVAL_remove_diff_vel_aberr(&v, &r.u1, &r.vel, &v);
    out.put(v);
    KORVAL_remove_vel_aberr_matrix(&r.m2, &r.vel, &m);
    out.put(m);
}

void run_library(const Record &r, Sink &out)
{
    run_general(r, out);
    run_special(r, out);
}

// The selector that the component test gives the small database, which
// covers MJD 36912 to 36944 only: a call that reached another selector's
// database would change its status.
constexpr int small_selector = 5;
const char *const bodies[] = {"SUN", "MOON"};

// The component through the adapter (the default database of selector 3)
// and directly on the small database's selector.
void run_component(const Record &r, Sink &out)
{
    KORVAL_VECTOR position;
    KORVAL_VECTOR velocity;
    for (const char *body : bodies) {
        out.put(KORVAL_cheby(r.mjd, body, &position, &velocity));
        out.put(position);
        out.put(velocity);
    }
    int selector = small_selector;
    mt_cheby_set_pemo_conn(&selector);
    for (const char *body : bodies) {
        char name[8] = {};
        std::strncpy(name, body, sizeof name - 1);
        int request = KORVAL_MT_REQUEST_STATE;
        double seconds = (r.mjd_early - KORVAL_MT_EPOCH_MJD) * KORVAL_SECONDS_PER_DAY;
        double state[6] = {};
        int status = -1;
        mt_eval_db_cheby(name, &request, &seconds, state, &status);
        out.put(status);
        for (double x : state) {
            out.put(x);
        }
    }
}

using Workload = std::function<void(const Record &, Sink &)>;

std::vector<Record> make_records()
{
    std::vector<Record> records;
    records.reserve(record_count);
    for (std::size_t i = 0; i < record_count; ++i) {
        records.push_back(make_record(i));
    }
    return records;
}

std::vector<Results> run_serially(const std::vector<Record> &records, const Workload &work)
{
    std::vector<Results> results(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        Sink sink;
        work(records[i], sink);
        results[i] = sink.take();
    }
    return results;
}

// Thread t takes records t, t + 16, t + 32, ... and keeps the results of its
// last pass; a pass whose results differ from the first counts as a mismatch.
// All threads wait for each other before the first call.
std::vector<Results> run_concurrently(const std::vector<Record> &records, const Workload &work,
                                      std::atomic<int> &unstable)
{
    std::vector<Results> results(records.size());
    std::atomic<unsigned> waiting{thread_count};
    auto worker = [&](unsigned t) {
        waiting.fetch_sub(1);
        while (waiting.load() != 0) {
            std::this_thread::yield();
        }
        for (int pass = 0; pass < passes; ++pass) {
            for (std::size_t i = t; i < records.size(); i += thread_count) {
                Sink sink;
                work(records[i], sink);
                Results bits = sink.take();
                if (pass > 0 && bits != results[i]) {
                    unstable.fetch_add(1);
                }
                results[i] = std::move(bits);
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < thread_count; ++t) {
        threads.emplace_back(worker, t);
    }
    for (std::thread &th : threads) {
        th.join();
    }
    return results;
}

void expect_same_as_serial(const Workload &work)
{
    const std::vector<Record> records = make_records();
    const std::vector<Results> serial = run_serially(records, work);
    std::atomic<int> unstable{0};
    const std::vector<Results> concurrent = run_concurrently(records, work, unstable);
    EXPECT_EQ(unstable.load(), 0) << "a thread's results changed between passes";
    ASSERT_EQ(serial.size(), concurrent.size());
    for (std::size_t i = 0; i < serial.size(); ++i) {
        ASSERT_FALSE(serial[i].empty());
        ASSERT_EQ(serial[i], concurrent[i]) << "record " << i;
    }
}

TEST(Concurrency, EveryReentrantOperationFromSixteenThreadsMatchesSerialBits)
{
    expect_same_as_serial(run_library);
}

TEST(Concurrency, ComponentFromSixteenThreadsMatchesSerialBits)
{
    ASSERT_EQ(korval_mt_attach(small_selector, KORVAL_STRESS_SMALL_DATABASE), KORVAL_MT_OK);
    KORVAL_VECTOR position;
    KORVAL_VECTOR velocity;
    ASSERT_EQ(KORVAL_cheby(60000.0, "SUN", &position, &velocity), 0) << "no default database";
    expect_same_as_serial(run_component);
    korval_mt_attach(small_selector, nullptr);
}

}  // namespace
