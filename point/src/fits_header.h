// The headers of a FITS file, read and checked card by card before CFITSIO
// parses any of them.
#ifndef KORVAL_POINT_FITS_HEADER_H
#define KORVAL_POINT_FITS_HEADER_H

#include <cstdint>
#include <string>
#include <vector>

#include "korval_point.h"

namespace korval_point {

enum class HduKind { image, ascii_table, binary_table, other };

/* One HDU as its header gives it. */
struct HduHeader {
    int number = 0;                /* as astropy counts: 0 the primary HDU */
    HduKind kind = HduKind::image;
    std::string xtension;          /* XTENSION's value, "" for the primary HDU */
    std::string extname;           /* EXTNAME's value without trailing blanks, "" without one */
};

/* The most HDUs a file is read with. */
inline constexpr int max_hdus = 10000;

/* Every HDU of the FITS file in source, in order.  Each header is read in
 * 2880-byte blocks of 80-byte cards up to its END card and checked before
 * CFITSIO reads it, so that no header reaches CFITSIO's parsers in a form
 * they mishandle: every card is printable ASCII; the mandatory keywords
 * stand first and in order with values in range; every keyword that
 * CFITSIO's HDU and table parsers read has a value of its type (a string
 * in quotes, which a card holds to 68 characters; an integer; a number; T
 * or F); a binary table's TFORM keywords are valid and add up to its
 * NAXIS1; and every HDU, data and padding, lies within the file, which
 * ends with the last one.  Throws InputError naming source_name, the HDU
 * (as "HDU 1 'ATTITUDE'") and the keyword or card, or for a table that the
 * file ends inside, the first row it lacks. */
std::vector<HduHeader> read_fits_headers(const FitsSource &source, const std::string &source_name);

/* "HDU 1 'ATTITUDE'", or "HDU 1" without an EXTNAME. */
std::string hdu_label(int number, const std::string &extname);

/* The prefix of a message about HDU number (with its EXTNAME, if any) of
 * source_name: "att.fits: HDU 1 'ATTITUDE'". */
std::string hdu_place(const std::string &source_name, int number, const std::string &extname);

} // namespace korval_point

#endif
