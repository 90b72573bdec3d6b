// The columns of an input's roles: one resolver for every reader, each
// reader with its table of default names.
#ifndef KORVAL_POINT_COLUMNS_H
#define KORVAL_POINT_COLUMNS_H

#include <cstddef>
#include <string>
#include <vector>

#include "korval_point.h"

namespace korval_point {

/* How a format names the columns of its roles when the command line does
 * not. */
struct ColumnDefaults {
    const char *format;                   /* "a CSV", in messages                                  */
    const char *names[role_count];        /* the default name of each role, "" for none            */
    bool ignore_case;                     /* names match whatever the case of their letters        */
    bool vector_columns;                  /* a column may hold the four components (quaternion)    */
    /* When the defaults find two forms of the time or of the attitude:
     * true takes the first (time_roles[0]; ra,dec,pa, then q1..q4, then
     * the quaternion column), false refuses the input. */
    bool first_wins;
    Role time_roles[2];                   /* the time's two roles, the usual one first             */
    const char *hint;                     /* follows a message about missing default columns       */
    const char *role_hints[role_count];   /* follows a message about a missing default of the role */
};

/* The columns the correction reads: the time, then the attitude's, each
 * with the role it serves, in the order of the record's values. */
struct ColumnRoles {
    AttitudeForm form = AttitudeForm::ra_dec_pa;
    std::vector<Role> roles;            /* roles[0] is Role::time or Role::mjd */
    std::vector<std::size_t> columns;   /* the index in names of each role     */
    /* The place in roles of the role that column i serves, or -1 for a
     * kept column. */
    int slot_of(std::size_t i) const;
};

/* The columns of names (an input's column names in order) that serve the
 * time and the attitude: the names options.columns gives, else those of
 * defaults.  A role that the command line names settles the form of its
 * group (time or attitude); roles it leaves out take their default names.
 * Throws InputError, its message after place and ": ", for a missing
 * column, a column that appears twice under a role's name, one column
 * for two roles, the defaults of two forms where defaults.first_wins is
 * false, or options that name the columns inconsistently. */
ColumnRoles resolve_columns(const std::vector<std::string> &names, const ReadOptions &options,
                            const ColumnDefaults &defaults, const std::string &place);

} // namespace korval_point

#endif
