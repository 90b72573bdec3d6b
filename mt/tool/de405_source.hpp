// The Sun's and the Moon's Chebyshev series read from the DE405 table of
// Debian's casacore-data-jpl-de405 (table.f0i), checked as they are read.
#ifndef KORVAL_EPHEM_DE405_SOURCE_HPP
#define KORVAL_EPHEM_DE405_SOURCE_HPP

#include <string>
#include <vector>

namespace korval_ephem {

// One body's series: intervals sub-intervals of interval_days days from
// first_mjd (TDB), each 3 x coefficients values [x, y, z][term] in km.
struct BodySeries {
    std::string name;
    std::string origin;
    double first_mjd;
    double interval_days;
    int coefficients;
    long long intervals;
    std::vector<double> coef;
};

// "SUN" (the Sun relative to the Earth-Moon barycentre) and "MOON" (the
// Moon relative to the Earth) over the table's whole span.  Throws
// std::runtime_error naming the fault when the file cannot be read or is
// damaged: wrong size, a bad file or row header, a value that is not
// finite, padding that is not zero, or a body that jumps at a boundary
// between sub-intervals by more than 1 cm or 1 m/day.
std::vector<BodySeries> read_de405(const std::string &path);

}  // namespace korval_ephem

#endif
