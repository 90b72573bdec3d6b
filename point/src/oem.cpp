// The Orbit Ephemeris Message in keyword = value form: a strict reader, and
// Lagrange and Hermite interpolation of its states on a uniform time line.
#include "korval_oem.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>


namespace korval_point {

namespace {

// Turns the text of an ephemeris message into checked segments of states in metres, and answers a
// time with an interpolated position and velocity. Reading goes line by line, with section_
// deciding what a line may be: metadata keywords are collected until META_STOP, then checked
// together, because data lines need the time system settled there. A segment is closed by the next
// META_START or by the end of the text, and failures throw InputError. A lookup converts the time
// to each scale in use, finds the segment whose usable span holds it, and evaluates a polynomial
// through the states around it.
constexpr double gps_behind_tai = 19.0;  /* TAI - GPS, seconds, fixed since 1980 */
constexpr double metres_per_km = 1000.0;
// Sizes the fixed arrays in interpolate, so close_metadata must refuse a degree that needs more
// states than this.
constexpr int max_points = 32;           /* states in one interpolation */
// Degree 7 takes 4 states, each giving a position and a velocity: 8 conditions for 8 coefficients.
constexpr int default_hermite_degree = 7;

/* ------------------------------------------------------------------------
 * Times
 * ------------------------------------------------------------------------ */

bool earlier(Epoch a, Epoch b)
{
    // The difference is the first epoch minus the second, so a negative result puts a before b;
    // equal epochs are not earlier.
    return seconds_between(a, b) < 0.0;
}

/* ------------------------------------------------------------------------
 * Text
 * ------------------------------------------------------------------------ */

// A COMMENT line (trimmed): the keyword alone or followed by a blank.
bool is_comment(std::string_view s)
{
    return s == "COMMENT" || s.substr(0, 8) == "COMMENT " || s.substr(0, 8) == "COMMENT\t";
}

// The fields are views into s, so they live no longer than the text behind it. Runs of blanks and
// tabs count as one separator.
std::vector<std::string_view> fields_of(std::string_view s)
{
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
            ++i;
        }
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') {
            ++i;
        }
        // After trailing blanks the scan stands at the end with nothing taken, and no empty field
        // may be added to the count that data_line checks.
        if (i > start) {
            fields.push_back(s.substr(start, i - start));
        }
    }
    return fields;
}

/* ------------------------------------------------------------------------
 * Reading
 * ------------------------------------------------------------------------ */

// A TIME_SYSTEM: the uniform line its epochs are kept on.
struct TimeSystem {
    const char *name;
    TimeScale line;
};

// UTC and GPS epochs are both kept on TAI, where differences are plain elapsed seconds.
// Reader::epoch does the shift, so an entry mapped to another line needs a matching conversion
// there.
constexpr TimeSystem time_systems[] = {
    {"UTC", TimeScale::tai}, {"TAI", TimeScale::tai}, {"GPS", TimeScale::tai},
    {"TT", TimeScale::tt},   {"TDB", TimeScale::tdb},
};

constexpr const char *metadata_keys[] = {
    "OBJECT_NAME",        "OBJECT_ID",         "CENTER_NAME", "REF_FRAME",     "REF_FRAME_EPOCH",
    "TIME_SYSTEM",        "START_TIME",        "STOP_TIME",   "USEABLE_START_TIME", "USEABLE_STOP_TIME",
    "INTERPOLATION",      "INTERPOLATION_DEGREE",
};

// close_metadata dereferences the result of find for these keys without a null test, relying on
// its loop over this list.
constexpr const char *mandatory_metadata[] = {"OBJECT_NAME", "OBJECT_ID",  "CENTER_NAME", "REF_FRAME",
                                              "TIME_SYSTEM", "START_TIME", "STOP_TIME"};

// MESSAGE_ID may be left out: start_segment demands just the other two.
constexpr const char *header_keys[] = {"CREATION_DATE", "ORIGINATOR", "MESSAGE_ID"};

// The line is kept with the value because most values are judged at META_STOP, and the error
// should still point at the keyword's own line.
struct Keyword {
    std::string value;
    long line;
};

// The order is header, metadata, data, then optionally covariance and after_covariance; a
// META_START leads from data or after_covariance back to metadata.
enum class Section { header, metadata, data, covariance, after_covariance };

// Holds the state for one message. read starts from the members' initial values and moves the
// segments out at the end, so a second message needs a new Reader.
class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    OemEphemeris read(std::string_view text);

private:
    [[noreturn]] void fail(long line, const std::string &what) const
    {
        throw InputError(source_ + ":" + std::to_string(line) + ": " + what);
    }

    void line(std::string_view s);
    void header_keyword(std::string_view key, std::string_view value);
    void metadata_keyword(std::string_view key, std::string_view value);
    void start_segment();
    void close_metadata();
    void data_line(std::string_view s);
    void close_segment();
    const Keyword *find(const char *key) const;
    Epoch epoch(std::string_view text, long line);

    std::string source_;
    std::vector<OemSegment> segments_;
    // Handed to uniform_epoch with each UTC epoch and passed on to the result; it covers the whole
    // message, so start_segment does not reset it.
    bool dubious_utc_ = false;
    long line_ = 0;
    long covariance_line_ = 0;
    Section section_ = Section::header;
    // The transparent comparison std::less<> lets a string_view be looked up without building a
    // string first.
    std::map<std::string, Keyword, std::less<>> header_;
    std::map<std::string, Keyword, std::less<>> metadata_;
    // Points into time_systems and is set by close_metadata; epoch dereferences it, so no epoch
    // can be parsed before that.
    const TimeSystem *system_ = nullptr;
    Epoch start_{}, stop_{};
    // Runs parallel to segment_.epochs, so that a repeated or backward epoch can be reported with
    // the line of its predecessor.
    std::vector<long> data_lines_;
    std::string first_text_, last_text_; /* the segment's first and last epochs as written */
    OemSegment segment_{};
};

// An epoch in the segment's TIME_SYSTEM on its uniform line.  A Z ends an
// epoch in any system, as the message's time code allows.
Epoch Reader::epoch(std::string_view text, long line)
{
    const std::string_view system = system_->name;
    const TimeScale scale = system == "UTC" ? TimeScale::utc : system_->line;
    TimeTextForms forms;
    forms.day_of_year = true;
    forms.zone = ZoneSuffix::terminator;
    forms.utc_setting = "TIME_SYSTEM = UTC";
    TimeText t;
    const std::string wrong = parse_time_text(text, scale, forms, &t);
    if (!wrong.empty()) {
        fail(line, quoted_text(text) + " " + wrong);
    }
    // UTC needs its leap seconds resolved to reach a uniform line, unlike the other systems, which
    // differ from their line by a constant or not at all.
    if (scale == TimeScale::utc) {
        TimeScale line_of_utc = TimeScale::tai;
        return uniform_epoch(static_cast<double>(t.day), t.fraction(), scale, &line_of_utc, &dubious_utc_);
    }
    // GPS seconds get 19 added to stand on TAI: 10.0 s becomes 29.0 s. The sum can pass the end of
    // the day, which is why it goes through normalised_epoch.
    return normalised_epoch(t.day, t.seconds + (system == "GPS" ? gps_behind_tai : 0.0));
}

// Returns null for a keyword that was not given. The pointer leads into metadata_ and is good
// until start_segment clears the map.
const Keyword *Reader::find(const char *key) const
{
    const auto it = metadata_.find(key);
    return it == metadata_.end() ? nullptr : &it->second;
}

void Reader::header_keyword(std::string_view key, std::string_view value)
{
    if (std::find(std::begin(header_keys), std::end(header_keys), key) == std::end(header_keys)) {
        fail(line_, "unknown header keyword " + quoted_text(key));
    }
    // emplace leaves an existing entry alone and reports false, so a repeated key is caught
    // without a separate lookup.
    if (!header_.emplace(std::string(key), Keyword{std::string(value), line_}).second) {
        fail(line_, std::string(key) + " is given twice");
    }
}

void Reader::metadata_keyword(std::string_view key, std::string_view value)
{
    if (std::find(std::begin(metadata_keys), std::end(metadata_keys), key) == std::end(metadata_keys)) {
        fail(line_, "unknown metadata keyword " + quoted_text(key));
    }
    const auto previous = metadata_.find(key);
    if (previous != metadata_.end()) {
        fail(line_, std::string(key) + " is given twice (first at line " + std::to_string(previous->second.line) + ")");
    }
    metadata_.emplace(std::string(key), Keyword{std::string(value), line_});
}

void Reader::start_segment()
{
    // Header keywords are accepted before the first META_START alone, so that is the moment when
    // the header is complete and can be checked.
    for (const char *key : {"CREATION_DATE", "ORIGINATOR"}) {
        if (header_.count(key) == 0) {
            fail(line_, std::string("the header has no ") + key);
        }
    }
    metadata_.clear();
    data_lines_.clear();
    // close_segment has moved the previous segment out, so a fresh value is needed before anything
    // is appended.
    segment_ = OemSegment{};
    segment_.meta_line = line_;
    section_ = Section::metadata;
}

// Checks the metadata at META_STOP and prepares the segment's time line and
// interpolation.
void Reader::close_metadata()
{
    // Has to come first: the lookups of mandatory keys below are dereferenced without a test.
    for (const char *key : mandatory_metadata) {
        if (find(key) == nullptr) {
            fail(line_, std::string("the metadata of line ") + std::to_string(segment_.meta_line) + " have no " + key);
        }
    }
    // Compares in upper case, so the case of the value does not matter, and fails at the keyword's
    // own line when nothing matches.
    const auto accept = [this](const char *key, std::initializer_list<const char *> allowed) {
        const Keyword &k = *find(key);
        const std::string v = upper(k.value);
        for (const char *a : allowed) {
            if (v == a) {
                return;
            }
        }
        fail(k.line, std::string(key) + " " + quoted_text(k.value) + " is not read");
    };
    accept("CENTER_NAME", {"EARTH"});
    accept("REF_FRAME", {"ICRF", "GCRF", "EME2000"});
    const Keyword &ts = *find("TIME_SYSTEM");
    system_ = nullptr;
    for (const TimeSystem &s : time_systems) {
        if (upper(ts.value) == s.name) {
            system_ = &s;
        }
    }
    if (system_ == nullptr) {
        fail(ts.line, "TIME_SYSTEM " + quoted_text(ts.value) + " is not read (UTC, TAI, TT, TDB, GPS are)");
    }
    segment_.time_system = system_->name;
    segment_.scale = system_->line;

    const Keyword *method = find("INTERPOLATION");
    const Keyword *degree = find("INTERPOLATION_DEGREE");
    // The two comparisons differ exactly when one keyword is present and the other is not.
    if ((method == nullptr) != (degree == nullptr)) {
        fail(line_, "INTERPOLATION and INTERPOLATION_DEGREE go together");
    }
    // With no INTERPOLATION given the segment is interpolated by Hermite at the default degree.
    segment_.hermite = method == nullptr || upper(method->value) == "HERMITE";
    if (method != nullptr && !segment_.hermite && upper(method->value) != "LAGRANGE") {
        fail(method->line, "INTERPOLATION " + quoted_text(method->value) + " is not read (LAGRANGE, HERMITE are)");
    }
    int n = default_hermite_degree;
    // The length is tested before the digits, which keeps the number to three digits, well within
    // an int. Hermite degrees must be odd because p states give 2p conditions and so a degree of
    // 2p - 1.
    if (degree != nullptr &&
        (degree->value.empty() || degree->value.size() > 3 ||
         !digits_at(degree->value, 0, degree->value.size(), &n) || n < 1 || (segment_.hermite && n % 2 == 0))) {
        fail(degree->line, "INTERPOLATION_DEGREE " + quoted_text(degree->value) + " is not a positive" +
                               (segment_.hermite ? " odd" : "") + " whole number");
    }
    // A degree of 7 needs 4 states with Hermite, (7 + 1) / 2, and 8 with Lagrange, 7 + 1.
    segment_.points = segment_.hermite ? (n + 1) / 2 : n + 1;
    // The default degree needs 4 states and cannot get here, so degree is not null inside. The
    // highest degrees that pass are 63 for Hermite and 31 for Lagrange.
    if (segment_.points > max_points) {
        fail(degree->line, "INTERPOLATION_DEGREE " + degree->value + " needs more than " +
                               std::to_string(max_points) + " states");
    }
    // These parse in the segment's time system, so system_ must already be set.
    start_ = epoch(find("START_TIME")->value, find("START_TIME")->line);
    stop_ = epoch(find("STOP_TIME")->value, find("STOP_TIME")->line);
    if (earlier(stop_, start_)) {
        fail(find("STOP_TIME")->line, "STOP_TIME is before START_TIME");
    }
    section_ = Section::data;
}

void Reader::data_line(std::string_view s)
{
    const std::vector<std::string_view> f = fields_of(s);
    // Ten fields mean accelerations are present; they must be finite numbers too, but the state
    // keeps position and velocity alone.
    if (f.size() != 7 && f.size() != 10) {
        fail(line_, "an ephemeris line holds an epoch and 6 numbers (or 9, with accelerations), not " +
                        std::to_string(f.size()) + " fields");
    }
    const Epoch t = epoch(f[0], line_);
    double v[9];
    for (size_t i = 1; i < f.size(); ++i) {
        if (!parse_finite_number(f[i], &v[i - 1])) {
            fail(line_, "field " + std::to_string(i + 1) + ": " + quoted_text(f[i]) + " is not a finite number");
        }
    }
    // Both ends are inclusive: an epoch equal to START_TIME or STOP_TIME is accepted.
    if (earlier(t, start_) || earlier(stop_, t)) {
        fail(line_, "epoch " + std::string(f[0]) + " lies outside START_TIME to STOP_TIME");
    }
    if (!segment_.epochs.empty()) {
        // Epochs must strictly increase: window_start searches them by bisection, and
        // newton_at_zero divides by their differences, which a repeated epoch would make zero.
        const double step = seconds_between(t, segment_.epochs.back());
        if (step <= 0.0) {
            fail(line_, "epoch " + std::string(f[0]) + (step == 0.0 ? " repeats" : " comes before") +
                            " the epoch of line " + std::to_string(data_lines_.back()));
        }
    }
    OemState state{};
    for (int k = 0; k < 3; ++k) {
        state.pos.vec[k] = v[k] * metres_per_km;
        state.vel.vec[k] = v[k + 3] * metres_per_km;
        // A finite number in kilometres can still overflow here: 1e306 km times 1000 is beyond the
        // largest double.
        if (!std::isfinite(state.pos.vec[k]) || !std::isfinite(state.vel.vec[k])) {
            fail(line_, "a state beyond the range of a double in metres");
        }
    }
    const double speed = std::hypot(state.vel.vec[0], state.vel.vec[1], state.vel.vec[2]);
    // Written as a negated "less than" so that a NaN would be refused as well as an infinite or
    // too large speed.
    if (!(speed < KORVAL_SPEED_OF_LIGHT)) {
        fail(line_, "the velocity's length " + shortest_text(speed / metres_per_km) +
                        " km/s is not below the speed of light");
    }
    if (segment_.epochs.empty()) {
        first_text_ = f[0];
    }
    last_text_ = f[0];
    // The epoch, state and line lists grow together, after all the checks, so an index means the
    // same data line in each.
    segment_.epochs.push_back(t);
    segment_.states.push_back(state);
    data_lines_.push_back(line_);
}

// Checks the segment's states and usable span, and its place after the
// previous segment, on TT.
void Reader::close_segment()
{
    const long meta = segment_.meta_line;
    const size_t count = segment_.epochs.size();
    // window_start subtracts points from the count of states and relies on this. As points is at
    // least 1, front() and back() below are valid too.
    if (count < static_cast<size_t>(segment_.points)) {
        fail(meta, "the segment has " + std::to_string(count) + " states; its interpolation needs " +
                       std::to_string(segment_.points));
    }
    // Gives the epoch of an optional keyword, or the fallback when it is absent, together with its
    // text as written for later messages. It reads metadata_, so a segment must be closed before
    // start_segment clears the map.
    const auto usable = [&](const char *key, Epoch fallback, const std::string &fallback_text, std::string *text) {
        const Keyword *k = find(key);
        if (k == nullptr) {
            *text = fallback_text;
            return fallback;
        }
        *text = k->value;
        const Epoch t = epoch(k->value, k->line);
        if (earlier(t, segment_.epochs.front()) || earlier(segment_.epochs.back(), t)) {
            fail(k->line, std::string(key) + " lies outside the segment's ephemeris lines");
        }
        return t;
    };
    segment_.usable_start = usable("USEABLE_START_TIME", segment_.epochs.front(), first_text_, &segment_.start_text);
    segment_.usable_stop = usable("USEABLE_STOP_TIME", segment_.epochs.back(), last_text_, &segment_.stop_text);
    // Equal ends are refused as well, so a segment with a single state cannot pass.
    if (!earlier(segment_.usable_start, segment_.usable_stop)) {
        fail(meta, "the segment's usable span is empty");
    }
    if (!segments_.empty()) {
        const OemSegment &previous = segments_.back();
        // Neighbouring segments may use different time systems, so their ends are compared on TT.
        // Touching is allowed: a segment may begin exactly where the previous one ends.
        const Epoch end = convert_epoch(previous.usable_stop, previous.scale, TimeScale::tt);
        const Epoch begin = convert_epoch(segment_.usable_start, segment_.scale, TimeScale::tt);
        if (earlier(begin, end)) {
            fail(meta, "the segment begins before the end of the segment of line " +
                           std::to_string(previous.meta_line));
        }
    }
    segments_.push_back(std::move(segment_));
}

void Reader::line(std::string_view s)
{
    // A line without an equals sign, or with nothing before it, has an empty key; the branches
    // below use that to tell keywords from data.
    const size_t eq = s.find('=');
    const std::string_view key = eq == std::string_view::npos ? std::string_view() : trim(s.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : trim(s.substr(eq + 1));
    const bool comment = is_comment(s);
    // Comes before the other tests, because covariance lines are skipped unread, whatever they
    // look like, until COVARIANCE_STOP.
    if (section_ == Section::covariance) {
        if (s == "COVARIANCE_STOP") {
            section_ = Section::after_covariance;
        }
        return;
    }
    if (comment) {
        return;
    }
    // Inside metadata a META_START falls through to the last branch and is reported as out of
    // place.
    if (s == "META_START" && section_ != Section::metadata) {
        // In the header there is no earlier segment to close; from data or after_covariance there
        // is one, and it must be stored before start_segment resets the state.
        if (section_ != Section::header) {
            close_segment();
        }
        start_segment();
    } else if (section_ == Section::header && !key.empty()) {
        header_keyword(key, value);
    } else if (section_ == Section::metadata && s == "META_STOP") {
        close_metadata();
    } else if (section_ == Section::metadata && !key.empty()) {
        metadata_keyword(key, value);
    } else if (section_ == Section::data && s == "COVARIANCE_START") {
        section_ = Section::covariance;
        covariance_line_ = line_;
    } else if (section_ == Section::data && key.empty()) {
        data_line(s);
    } else {
        fail(line_, quoted_text(s) + " is out of place");
    }
}

OemEphemeris Reader::read(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    bool first = true;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view s = trim(text.substr(0, end));
        // The last line may lack its LF; npos + 1 would wrap to 0 and the loop would not advance.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_;
        // Blank lines are counted but dropped in any section, while comments are dropped here just
        // ahead of the version line; line deals with later ones.
        if (s.empty() || (first && is_comment(s))) {
            continue;
        }
        if (first) {
            const size_t eq = s.find('=');
            const std::string_view version = eq == std::string_view::npos ? "" : trim(s.substr(eq + 1));
            if (eq == std::string_view::npos || trim(s.substr(0, eq)) != "CCSDS_OEM_VERS" ||
                (version != "2.0" && version != "3.0")) {
                fail(line_, "an ephemeris message begins with CCSDS_OEM_VERS = 2.0 or 3.0");
            }
            first = false;
            continue;
        }
        line(s);
    }
    if (section_ == Section::header) {
        fail(line_, "the message has no segment (META_START)");
    }
    if (section_ == Section::metadata) {
        fail(segment_.meta_line, "META_START has no META_STOP");
    }
    if (section_ == Section::covariance) {
        fail(covariance_line_, "COVARIANCE_START has no COVARIANCE_STOP");
    }
    // No META_START follows the last segment, so it is closed here. This also means that a message
    // that is read has at least one segment.
    close_segment();
    return OemEphemeris(source_, std::move(segments_), dubious_utc_);
}

/* ------------------------------------------------------------------------
 * Interpolation
 * ------------------------------------------------------------------------ */

struct ValueAndSlope {
    double value;
    double slope;
};

// The polynomial through the values c[j] at the nodes z[j], and its
// derivative, at 0, by divided differences (Newton's form).  With slopes,
// the nodes come in equal pairs z[2i] = z[2i+1] and slopes[i] is the
// derivative there (Hermite); c and z are overwritten.
ValueAndSlope newton_at_zero(const double *z, double *c, const double *slopes, int n)
{
    // Runs downwards so that c[j - 1] is still the undivided value when c[j] is replaced. At odd j
    // a Hermite pair has equal nodes, where the quotient would be 0 / 0, so the given slope stands
    // in.
    for (int j = n - 1; j >= 1; --j) {
        c[j] = slopes != nullptr && j % 2 == 1 ? slopes[j / 2] : (c[j] - c[j - 1]) / (z[j] - z[j - 1]);
    }
    // Equal nodes are neighbours in pairs, so from the second level on z[j] and z[j - level]
    // differ and the division is defined.
    for (int level = 2; level < n; ++level) {
        for (int j = n - 1; j >= level; --j) {
            c[j] = (c[j] - c[j - 1]) / (z[j] - z[j - level]);
        }
    }
    double value = c[n - 1];
    double slope = 0.0;
    // Horner's scheme at 0, the slope first because it needs the value before this step. Through
    // (-1, 1) and (1, 3), c becomes 1, 1; the step gives slope 1 and value 1 * 1 + 1 = 2.
    for (int j = n - 2; j >= 0; --j) {
        slope = slope * (-z[j]) + value;
        value = value * (-z[j]) + c[j];
    }
    return {value, slope};
}

// The first of the segment's states nearest t, segment.points of them.
size_t window_start(const OemSegment &s, Epoch t)
{
    const size_t n = s.epochs.size();
    const size_t k = static_cast<size_t>(s.points);
    // Counts the epochs at or before t, so a state exactly at t falls on the "before" side.
    const size_t after = static_cast<size_t>(std::upper_bound(s.epochs.begin(), s.epochs.end(), t,
                                                              [](Epoch a, Epoch b) { return earlier(a, b); }) -
                                             s.epochs.begin());
    // Signed, since the window may start before the first state until it is clamped. With 4 points
    // and 5 epochs up to t, it starts at index 3: two states before t and two after.
    long start = static_cast<long>(after) - static_cast<long>(k / 2 + k % 2);
    // An odd window has its extra state before t; when the following state is strictly nearer, the
    // window moves on by one so that the nearer one is in the middle.
    if (k % 2 == 1 && after > 0 && after < n &&
        seconds_between(s.epochs[after], t) < seconds_between(t, s.epochs[after - 1])) {
        ++start;
    }
    // Near the ends of the segment the window slides inwards and keeps its full size, which needs
    // n to be at least k.
    return static_cast<size_t>(std::clamp(start, 0L, static_cast<long>(n - k)));
}

OemState interpolate(const OemSegment &s, Epoch t)
{
    const size_t k = static_cast<size_t>(s.points);
    const size_t first = window_start(s, t);
    // Hermite enters each state twice, hence twice max_points.
    std::array<double, 2 * static_cast<size_t>(max_points)> z{}, c{};
    std::array<double, max_points> slopes{};
    OemState out{};
    for (int axis = 0; axis < 3; ++axis) {
        for (size_t j = 0; j < k; ++j) {
            const OemState &state = s.states[first + j];
            // Nodes are offsets in seconds from t, which puts the wanted time at 0, where
            // newton_at_zero evaluates.
            const double x = seconds_between(s.epochs[first + j], t);
            const size_t at = s.hermite ? 2 * j : j;
            z[at] = x;
            c[at] = state.pos.vec[axis];
            if (s.hermite) {
                z[at + 1] = x;
                c[at + 1] = state.pos.vec[axis];
            }
            slopes[j] = state.vel.vec[axis];
        }
        if (s.hermite) {
            // The velocity is the derivative of the position polynomial, so the two agree with
            // each other.
            const ValueAndSlope h = newton_at_zero(z.data(), c.data(), slopes.data(), static_cast<int>(2 * k));
            out.pos.vec[axis] = h.value;
            out.vel.vec[axis] = h.slope;
        } else {
            out.pos.vec[axis] = newton_at_zero(z.data(), c.data(), nullptr, s.points).value;
            // With Lagrange the velocities are interpolated as values of their own, not derived
            // from the positions. slopes is overwritten in the process, and is refilled for the
            // next axis.
            out.vel.vec[axis] = newton_at_zero(z.data(), slopes.data(), nullptr, s.points).value;
        }
    }
    return out;
}

std::string span_text(const OemSegment &s, bool stop)
{
    return (stop ? s.stop_text : s.start_text) + " " + s.time_system;
}

} // namespace

bool is_oem(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view s = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!s.empty() && !is_comment(s)) {
            const std::string_view key = "CCSDS_OEM_VERS";
            // Looks at the first line that is neither blank nor a comment, and leaves the version
            // to the reader. The character after the keyword must be a blank, tab or equals sign,
            // so CCSDS_OEM_VERSION does not match.
            return s.substr(0, key.size()) == key &&
                   (s.size() == key.size() || std::string_view(" \t=").find(s[key.size()]) != std::string_view::npos);
        }
    }
    return false;
}

OemEphemeris parse_oem(std::string_view text, std::string_view source_name)
{
    return Reader(source_name).read(text);
}

OemState OemEphemeris::state_at(Epoch t, TimeScale line) const
{
    std::array<Epoch, 4> on{}; /* t on the time line of each scale a segment uses */
    std::array<bool, 4> converted{};
    for (const OemSegment &s : segments_) {
        const auto at = static_cast<size_t>(s.scale);
        // Each scale is converted once, however many segments share it. The scale's numeric value
        // is the index, so it must stay below 4.
        if (!converted[at]) {
            on[at] = convert_epoch(t, line, s.scale);
            converted[at] = true;
        }
    }
    const auto at = [&](const OemSegment &s) { return on[static_cast<size_t>(s.scale)]; };
    for (size_t i = 0; i < segments_.size(); ++i) {
        const OemSegment &s = segments_[i];
        // Segments are in time order and the earlier ones have been passed, so a time before this
        // start lies in the gap after the previous segment, or before the whole ephemeris when i
        // is 0.
        if (earlier(at(s), s.usable_start)) {
            if (i == 0) {
                break;
            }
            const OemSegment &before = segments_[i - 1];
            throw InputError("the time falls in a gap of " + source_ + " between " +
                             span_text(before, true) + " (end of the segment of line " +
                             std::to_string(before.meta_line) + ") and " + span_text(s, false));
        }
        // The stop is inclusive and the segments are tried in order, so a time shared by two
        // touching segments is answered by the earlier one.
        if (!earlier(s.usable_stop, at(s))) {
            return interpolate(s, at(s));
        }
    }
    throw InputError("the time is outside " + source_ + ", usable from " +
                     span_text(segments_.front(), false) + " to " + span_text(segments_.back(), true));
}

} // namespace korval_point
