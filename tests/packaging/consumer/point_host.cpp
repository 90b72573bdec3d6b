// An out-of-tree C++ host of the installed korval::point: an orbit record
// from elements, through its TOML text and back, and one pointing corrected
// on the road.
#include <cstdio>
#include <cstring>

#include <korval_point.h>
#include <korval_point_velocities.h>

// Carries one orbit from elements to a printed correction: the elements become a record, the
// record is formatted and parsed back, and its net velocity at one TDB time corrects one attitude.
int main()
{
    // These angles are in radians, hence the conversion factors; the attitude further down is
    // given in degrees.
    const korval_point::ClassicalElements el{6918137.0, 0.0003, 28.5 * KORVAL_DEG_TO_RAD, 40.0 * KORVAL_DEG_TO_RAD,
                                             90.0 * KORVAL_DEG_TO_RAD, 10.0 * KORVAL_DEG_TO_RAD, 60676.0,
                                             korval_point::earth_gm, true, 0.0};
    const KORVAL_ORBIT_MODEL record = korval_point::orbit_record_from_elements(el);
    const KORVAL_ORBIT_MODEL again =
        korval_point::parse_orbit_record(korval_point::format_orbit_record(record, "consumer"), "text");
    // The record is nothing but doubles, so comparing its bytes compares each value exactly; text
    // that lost one last digit would print "differs".
    std::printf("record %s\n", std::memcmp(&record, &again, sizeof record) == 0 ? "read back" : "differs");
    const KORVAL_MATRIX c2s = korval_point::attitude_from_ra_dec_pa(10.0, 20.0, 30.0);
    bool dubious = false;
    const korval_point::RowTimes times = korval_point::row_times(60676.0, 0.0, korval_point::TimeScale::tdb, &dubious);
    const korval_point::Orbit orbit{"consumer", record, std::nullopt};
    const korval_point::RoadVelocities v = korval_point::road_velocities(orbit, times);
    const korval_point::CorrectedPointing c = korval_point::correct_pointing(c2s, v.net_vel, false);
    using korval_point::Value;
    std::printf("corrected ra %.3f dec %.3f pa %.3f by %.1f arcsec\n", c[Value::ra], c[Value::dec], c[Value::pa],
                c[Value::correction_arcsec]);
    return 0;
}
