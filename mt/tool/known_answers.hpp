// The known-answer check of an import: the series read from the source,
// evaluated at dates across the span, against states kept in the source
// tree that an independent DE405 evaluator computed.
#ifndef KORVAL_EPHEM_KNOWN_ANSWERS_HPP
#define KORVAL_EPHEM_KNOWN_ANSWERS_HPP

#include <string>
#include <vector>

#include "de405_source.hpp"

namespace korval_ephem {

// Throws std::runtime_error naming source, the body and the date when a
// position differs from the table's by more than known_position_km or a
// velocity by more than known_velocity_km_s.
void check_known_answers(const std::string &source, const std::vector<BodySeries> &bodies);

// DE405's own series agree with the table to 1.5e-8 km and 1.1e-14 km/s
// (a few units in the last place); a change to a series that moves one of
// its states by more than these limits is refused.
constexpr double known_position_km = 1e-6;
constexpr double known_velocity_km_s = 1e-12;

}  // namespace korval_ephem

#endif
