// The orbit record file: a flat TOML table with the 21 fields of
// KORVAL_ORBIT_MODEL by name.  toml++ does the syntax (and catches a key
// given twice); this file checks that the table holds exactly the 21 fields,
// each a finite number.
#include "korval_point.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>

#include <toml++/toml.h>

namespace korval_point {

namespace {

// Converts between a flat TOML table and the orbit record, both ways driven by one table of field
// names whose order is the layout of the struct. Parsing looks up each key there, stores the
// checked number in the slot of the same index, and then requires that all slots were filled and
// that the speed is below that of light. Formatting walks the same table and writes the meanings
// as comments. An optional time_scale key stands beside the fields, and errors are thrown as
// InputError, with the place in the source where one is known.
struct FieldInfo {
    const char *name;
    const char *meaning;
};

// Layout order of KORVAL_ORBIT_MODEL, with the comment written beside each.
constexpr FieldInfo fields[21] = {
    {"epoch_time", "Modified Julian Date (days) at which the elements hold"},
    {"sd_mean_anom", "second time derivative of the mean anomaly, rad/s^2"},
    {"cir_vel", "speed scale of the orbit, m/s"},
    {"cos_orb_incl", "cosine of the inclination"},
    {"eccentricity", "eccentricity"},
    {"two_x_ecc", "true-anomaly series: coefficient of sin M, rad"},
    {"ecc_cbd_x_ft", "true-anomaly series: coefficient of sin M (cos^2 M - sin^2 M), rad"},
    {"ecc_sqd_x_fh", "true-anomaly series: coefficient of sin M cos M, rad"},
    {"ecc_cbd_x_t", "carried; not read by korval"},
    {"fd_mean_anom", "first time derivative of the mean anomaly (mean motion), rad/s"},
    {"rt_node_rad", "rate of the right ascension of the ascending node, rad/s"},
    {"rt_node_rev", "carried; not read by korval"},
    {"arg_perigee", "argument of perigee at the epoch, rad"},
    {"mean_anomaly", "mean anomaly at the epoch, rad"},
    {"rt_chng_peri", "rate of the argument of perigee, rad/s"},
    {"rt_asc_node", "right ascension of the ascending node at the epoch, rad"},
    {"sin_orb_incl", "sine of the inclination"},
    {"semilat_rect", "semi-latus rectum, m"},
    {"time_effect", "carried; not read by korval"},
    {"sdma3sq", "carried; not read by korval"},
    {"keshhorb", "carried; not read by korval"},
};

// field_slot treats the record as an array of doubles; this size leaves no room for padding or a
// further member.
static_assert(sizeof(KORVAL_ORBIT_MODEL) == sizeof(double) * 21, "the record is 21 doubles");

// The index is not checked: callers pass 0 to 20, in the order of fields, which must follow the
// order of the struct's members.
double *field_slot(KORVAL_ORBIT_MODEL *record, std::size_t index)
{
    return reinterpret_cast<double *>(record) + index;
}

const double *field_slot(const KORVAL_ORBIT_MODEL *record, std::size_t index)
{
    return reinterpret_cast<const double *>(record) + index;
}

// Matches the exact spelling and gives -1 for a name that is not a field, which callers must test
// before using it as an index.
int field_index(std::string_view name)
{
    for (std::size_t i = 0; i < 21; ++i) {
        if (name == fields[i].name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string where(std::string_view source, const toml::source_region &region)
{
    std::ostringstream s;
    s << source << ':' << region.begin.line;
    return s.str();
}

constexpr std::string_view time_scale_key = "time_scale";

// The record's time scale: one of the four names, in lower case; a reader
// that cannot honour a scale (read_other false) takes TDB alone.
TimeScale record_time_scale(const toml::node &node, std::string_view source, bool read_other)
{
    const std::string at = where(source, node.source()) + ": time_scale ";
    const auto *text = node.as_string();
    TimeScale scale = TimeScale::tdb;
    // The order matters: a node that is not a string is caught before text is used, and scale is
    // filled in before scale_key reads it. The comparison with scale_key refuses other spellings,
    // even ones that parse_time_scale accepts.
    if (text == nullptr || !parse_time_scale(text->get(), &scale) || text->get() != scale_key(scale)) {
        throw InputError(at + "is not one of \"tdb\", \"tt\", \"tai\", \"utc\"");
    }
    if (scale != TimeScale::tdb && !read_other) {
        throw InputError(at + "\"" + text->get() + "\" is not read here: only TDB records are");
    }
    return scale;
}

// The value of a field as a double: a float as it is, an integer when a
// double holds it exactly; anything else, and non-finite values, are errors.
double field_value(const toml::node &node, std::string_view key, std::string_view source)
{
    const std::string at = where(source, node.source());
    if (const auto *f = node.as_floating_point()) {
        const double v = f->get();
        if (!std::isfinite(v)) {
            throw InputError(at + ": field '" + std::string(key) + "' is not a finite number");
        }
        return v;
    }
    if (const auto *i = node.as_integer()) {
        const std::int64_t n = i->get();
        const double v = static_cast<double>(n);
        // Large integers round up to 2^63 as doubles, and casting that back would be undefined, so
        // it is tested first. 9007199254740993 (2^53 + 1) becomes 9007199254740992 and is refused.
        if (v >= 9223372036854775808.0 || static_cast<std::int64_t>(v) != n) {
            throw InputError(at + ": field '" + std::string(key) + "' is an integer that a double does not hold exactly");
        }
        return v;
    }
    std::ostringstream type;
    type << node.type();
    throw InputError(at + ": field '" + std::string(key) + "' is a " + type.str() + ", not a number");
}

} // namespace

std::string record_speed_problem(const KORVAL_ORBIT_MODEL &record)
{
    // Absolute values keep a negative sign from lowering the bound: 7500 m/s with an eccentricity
    // of 0.01 gives 7575 m/s.
    const double top = std::fabs(record.cir_vel) * (1.0 + std::fabs(record.eccentricity));
    // The negated test also refuses a NaN.
    if (!(top < KORVAL_SPEED_OF_LIGHT)) {
        return "the record's speed reaches " + shortest_text(top) +
               " m/s (cir_vel (1 + e)), not below the speed of light";
    }
    return "";
}

// Taken from fields, so that a position here means the same field as in the record.
const char *const orbit_field_names[21] = {
    fields[0].name,  fields[1].name,  fields[2].name,  fields[3].name,  fields[4].name,  fields[5].name,
    fields[6].name,  fields[7].name,  fields[8].name,  fields[9].name,  fields[10].name, fields[11].name,
    fields[12].name, fields[13].name, fields[14].name, fields[15].name, fields[16].name, fields[17].name,
    fields[18].name, fields[19].name, fields[20].name,
};

KORVAL_ORBIT_MODEL parse_orbit_record(std::string_view text, std::string_view source_name, TimeScale *scale)
{
    toml::table table;
    try {
        table = toml::parse(text, source_name);
    } catch (const toml::parse_error &e) {
        // Rethrown as InputError so that a syntax error reaches the caller in the same form as a
        // bad field.
        throw InputError(where(source_name, e.source()) + ": " + std::string(e.description()));
    }

    KORVAL_ORBIT_MODEL record{};
    bool seen[21] = {};
    std::string at[21];
    TimeScale record_scale = TimeScale::tdb;
    for (auto &&[key, node] : table) {
        // The time scale is not one of the 21 fields and has to be taken out before the lookup,
        // which would call it unknown. Without the key the scale stays TDB.
        if (key.str() == time_scale_key) {
            // A caller that passes no scale pointer could not learn of another scale, so for it
            // such a record is an error and not silently taken as TDB.
            record_scale = record_time_scale(node, source_name, scale != nullptr);
            continue;
        }
        const int index = field_index(key.str());
        if (index < 0) {
            throw InputError(where(source_name, key.source()) + ": unknown field " + quoted_text(key.str()));
        }
        // toml++ already refuses a key given twice in one table; a field
        // cannot come back another way in a flat table.
        seen[index] = true;
        at[index] = where(source_name, key.source());
        *field_slot(&record, static_cast<std::size_t>(index)) = field_value(node, key.str(), source_name);
    }
    for (std::size_t i = 0; i < 21; ++i) {
        if (!seen[i]) {
            throw InputError(std::string(source_name) + ": missing field '" + fields[i].name + "'");
        }
    }
    // Waits until every field is present, because it combines the speed with the eccentricity;
    // at[2] is the place of cir_vel, the third entry of fields.
    const std::string fast = record_speed_problem(record);
    if (!fast.empty()) {
        throw InputError(at[2] + ": field 'cir_vel': " + fast);
    }
    // Set after the last check, so the caller's variable is untouched when parsing throws.
    if (scale != nullptr) {
        *scale = record_scale;
    }
    return record;
}

std::string format_orbit_record(const KORVAL_ORBIT_MODEL &record, std::string_view header,
                                std::optional<TimeScale> scale)
{
    // A record is written only when it reads back.
    for (std::size_t i = 0; i < 21; ++i) {
        // Infinities and NaN would be refused by field_value on the way back, so they are stopped
        // before any text is built.
        const double v = *field_slot(&record, i);
        if (!std::isfinite(v)) {
            throw InputError(std::string("orbit record: field '") + fields[i].name + "' is " + shortest_text(v) +
                             ", not a finite number");
        }
    }
    std::ostringstream out;
    std::istringstream lines{std::string(header)};
    for (std::string line; std::getline(lines, line);) {
        // Each line of the header gets its own comment mark, so a header of several lines cannot
        // be taken for TOML keys; an empty line becomes a bare mark without a trailing blank.
        out << (line.empty() ? "#" : "# " + line) << '\n';
    }
    out << "#\n# Orbit record of korval: the 21 fields of KORVAL_ORBIT_MODEL, angles in\n"
           "# radians, rates per second, lengths in metres, speeds in metres per second.\n";
    // Without a scale the key is left out, and parse_orbit_record then takes the record as TDB.
    if (scale) {
        out << "\n# time scale of epoch_time and of the times the record is evaluated at\n"
            << time_scale_key << " = \"" << scale_key(*scale) << "\"\n";
    }
    // One small table per field keeps the layout order and leaves room for a comment above each; a
    // single toml::table would be written sorted by key.
    for (std::size_t i = 0; i < 21; ++i) {
        // toml++ writes each value with the digits that read back exactly.
        toml::table one{{fields[i].name, *field_slot(&record, i)}};
        out << "\n# " << fields[i].meaning << '\n' << one << '\n';
    }
    return out.str();
}

} // namespace korval_point
