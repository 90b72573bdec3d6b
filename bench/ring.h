// ring.h - the inputs every benchmark case draws from.
//
// A ring of ring_size precomputed random records of each kind: unit vectors,
// velocities, sine-length axes, rotation matrices, quaternions, angles,
// offsets, floats and dates.  Iteration i of a case reads slot
// i % ring_size, so no input is a compile-time constant and no result can be
// folded or hoisted out of the loop.  The ring is small enough to stay in the
// first-level cache, so the figures measure arithmetic, not memory.
#ifndef KORVAL_BENCH_RING_H
#define KORVAL_BENCH_RING_H

#include "korval_special_public.h"

#include <cmath>
#include <cstddef>
#include <random>

namespace bench {

constexpr std::size_t ring_size = 256;  // a power of two: the index wraps by masking
constexpr double pi = 3.141592653589793;
// The first pointing's date: 1.5 days into a 4-day sub-interval of the
// Moon's series and 9.5 days into a 16-day one of the Sun's (DE405).
constexpr double first_pointing_mjd = 61001.5;
// Days to the Sun's next sub-interval.
constexpr double sun_sub_interval_days = 16.0;

struct Ring {
    KORVAL_VECTOR u[ring_size];     // unit vectors
    KORVAL_VECTOR w[ring_size];     // further unit vectors, independent of u
    KORVAL_VECTOR vel[ring_size];   // observer velocities near 30 km/s, m/s
    KORVAL_VECTOR axis[ring_size];  // sine-length axes: |axis| = sin(0..60 degrees)
    KORVAL_VECTOR sun[ring_size];   // the Sun's velocity about the Earth-Moon barycentre, m/s
    KORVAL_VECTOR moon[ring_size];  // the Moon's velocity about the Earth, m/s
    KORVAL_MATRIX m[ring_size];     // rotation matrices
    KORVAL_MATRIX n[ring_size];     // further rotation matrices
    KORVAL_QUAT q[ring_size];       // quaternions with a non-negative scalar part
    double ra[ring_size];           // right ascensions, degrees [0, 360)
    double dec[ring_size];          // declinations, degrees [-90, 90]
    double e1[ring_size], e2[ring_size], e3[ring_size];  // Euler angles, degrees
    double y[ring_size], z[ring_size];                   // offsets, arcseconds
    float f[ring_size][3];          // single-precision triples
    double mjd[ring_size];          // dates within ten days of the orbit epoch
    double pointing_mjd[ring_size]; // a run of pointings 10 s apart, inside one
                                    // sub-interval of the Sun's and the Moon's series
    double angle[ring_size];        // radians in [-pi, pi], for the elementary functions
    double unit_x[ring_size];       // values in [-1, 1], for asin and acos
    KORVAL_ORBIT_MODEL orbit;       // one low-Earth orbit record
};

inline KORVAL_VECTOR random_unit(std::mt19937_64 &gen)
{
    std::normal_distribution<double> normal(0.0, 1.0);
    KORVAL_VECTOR v = {{normal(gen), normal(gen), normal(gen)}};
    KORVAL_normalize_vector(&v);
    return v;
}

inline KORVAL_VECTOR scaled(KORVAL_VECTOR v, double f)
{
    KORVAL_scalar_product(&f, &v, &v);
    return v;
}

// A low-Earth orbit: 6900 km semi-latus rectum, eccentricity 1e-3,
// inclination 28.5 degrees, period about 95 minutes.
inline KORVAL_ORBIT_MODEL leo_orbit()
{
    const double e = 1e-3;
    const double incl = 28.5 * pi / 180.0;
    KORVAL_ORBIT_MODEL o{};
    o.epoch_time = 61000.0;
    o.sd_mean_anom = 1e-15;
    o.cir_vel = 7600.0;
    o.cos_orb_incl = std::cos(incl);
    o.eccentricity = e;
    o.two_x_ecc = 2.0 * e;
    o.ecc_cbd_x_ft = 13.0 / 12.0 * e * e * e;
    o.ecc_sqd_x_fh = 5.0 / 4.0 * e * e;
    o.fd_mean_anom = 2.0 * pi / 5700.0;
    o.rt_node_rad = -1.0e-6;
    o.arg_perigee = 1.0;
    o.mean_anomaly = 2.0;
    o.rt_chng_peri = 5.0e-7;
    o.rt_asc_node = 0.5;
    o.sin_orb_incl = std::sin(incl);
    o.semilat_rect = 6.9e6;
    return o;
}

inline Ring make_ring()
{
    std::mt19937_64 gen(20261220);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Ring r{};
    for (std::size_t i = 0; i < ring_size; ++i) {
        r.u[i] = random_unit(gen);
        r.w[i] = random_unit(gen);
        r.vel[i] = scaled(random_unit(gen), 29000.0 + 2000.0 * unit(gen));
        r.axis[i] = scaled(random_unit(gen), std::sin(pi / 3.0 * unit(gen)));
        r.sun[i] = scaled(random_unit(gen), 29500.0 + 600.0 * unit(gen));
        r.moon[i] = scaled(random_unit(gen), 1000.0 + 50.0 * unit(gen));
        // A random rotation from a random unit quaternion (x, y, z, w), w >= 0.
        KORVAL_VECTOR a = random_unit(gen);
        const double half = pi / 2.0 * unit(gen);
        r.q[i] = {{a.vec[0] * std::sin(half), a.vec[1] * std::sin(half), a.vec[2] * std::sin(half),
                   std::cos(half)}};
        KORVAL_quaternion_to_matrix(&r.q[i], &r.m[i]);
        r.ra[i] = 360.0 * unit(gen);
        r.dec[i] = 180.0 * unit(gen) - 90.0;
        r.e1[i] = 360.0 * unit(gen);
        r.e2[i] = 180.0 * unit(gen);
        r.e3[i] = 360.0 * unit(gen);
        KORVAL_angles_to_matrix(&r.e1[i], &r.e2[i], &r.e3[i], &r.n[i]);
        r.y[i] = 7200.0 * unit(gen) - 3600.0;
        r.z[i] = 7200.0 * unit(gen) - 3600.0;
        for (float &f : r.f[i]) {
            f = static_cast<float>(2.0 * unit(gen) - 1.0);
        }
        r.mjd[i] = 60990.0 + 20.0 * unit(gen);
        r.pointing_mjd[i] = first_pointing_mjd + 10.0 * static_cast<double>(i) / 86400.0;
        r.angle[i] = pi * (2.0 * unit(gen) - 1.0);
        r.unit_x[i] = 2.0 * unit(gen) - 1.0;
    }
    r.orbit = leo_orbit();
    return r;
}

inline Ring ring = make_ring();

}  // namespace bench

#endif  // KORVAL_BENCH_RING_H
