// The headers of a FITS file, read and checked card by card before CFITSIO
// parses any of them.
#ifndef KORVAL_POINT_FITS_HEADER_H
#define KORVAL_POINT_FITS_HEADER_H

#include <cstdint>
#include <memory>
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
    std::uint64_t data = 0;        /* where its data begins in the file */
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

class SourceBytes;

/* The same checks, an HDU at a time, so that a reader may use the HDUs
 * read so far while the bytes after them are still coming: next() reads
 * and checks the next HDU's header (having checked that the one before
 * lies within the file), and returns false after the last; finish() walks
 * on to the end.  The checks, their order and their messages are
 * read_fits_headers'.  After a fault it has thrown, it reads no more. */
class FitsHeaderWalk {
public:
    FitsHeaderWalk(const FitsSource &source, std::string source_name);
    ~FitsHeaderWalk();
    FitsHeaderWalk(const FitsHeaderWalk &) = delete;
    FitsHeaderWalk &operator=(const FitsHeaderWalk &) = delete;

    bool next();
    void finish();
    /* The HDUs whose headers next() has read. */
    const std::vector<HduHeader> &hdus() const { return hdus_; }

private:
    bool walk_on();
    void check_data();

    std::string name_;
    std::unique_ptr<SourceBytes> bytes_;
    std::vector<HduHeader> hdus_;
    std::uint64_t at_ = 0;      /* the end of the last HDU read, data and padding */
    std::uint64_t data_ = 0;    /* where its data begins */
    long long row_bytes_ = 0, rows_ = 0;
    bool pending_ = false;      /* its data not yet found within the file */
    bool broken_ = false;       /* a fault was thrown: nothing more is read */
};

/* "HDU 1 'ATTITUDE'", or "HDU 1" without an EXTNAME. */
std::string hdu_label(int number, const std::string &extname);

/* The prefix of a message about HDU number (with its EXTNAME, if any) of
 * source_name: "att.fits: HDU 1 'ATTITUDE'". */
std::string hdu_place(const std::string &source_name, int number, const std::string &extname);

} // namespace korval_point

#endif
