// The commands of korval-point and their options.
#ifndef KORVAL_POINT_HOST_H
#define KORVAL_POINT_HOST_H

#include <string>

#include "korval_point.h"
#include "progress.h"

namespace korval_point {

enum class OutputFormat { by_name, csv, fits };

struct CorrectOptions {
    std::string orbit;
    std::string input = "-";
    std::string output = "-";
    std::string ephemeris;
    ReadOptions read;
    OutputFormat format = OutputFormat::by_name;
    bool quaternion_out = false;
    unsigned threads = 1;
    korval_tools::ProgressMode progress = korval_tools::ProgressMode::automatic;
};

struct StateOptions {
    std::string orbit;
    bool by_iso = false;  /* the time given as --time rather than --mjd */
    std::string iso;
    double mjd = 0.0;
    TimeScale scale = TimeScale::tdb;
    bool scale_given = false;
    std::string ephemeris;
};

/* The --time of options into *t: "" or what is wrong with it. */
std::string read_state_time(const StateOptions &options, TimeText *t);

/* Classical elements as the command line gives them: angles in degrees. */
struct ElementDegrees {
    double semi_major_axis = 0.0;
    double eccentricity = 0.0;
    double inclination = 0.0;
    double ascending_node = 0.0;
    double arg_perigee = 0.0;
    double mean_anomaly = 0.0;
    double epoch_mjd = 0.0;
    double gm = earth_gm;
    bool j2_drifts = false;
    double mean_motion_rate = 0.0;
};

struct OrbitRecordOptions {
    ElementDegrees elements;
    std::string output = "-";
    std::string command_line;     /* written into the record's header comment */
    bool allow_eccentric = false; /* write a record whose series is off by more than 1 mas */
    TimeScale scale = TimeScale::tdb; /* the record's time_scale ... */
    bool scale_given = false;         /* ... written when given      */
};

int run_correct(const CorrectOptions &options);
int run_state(const StateOptions &options);
int run_orbit_record(const OrbitRecordOptions &options);

/* The text of --version. */
std::string version_text();

} // namespace korval_point

#endif
