// The column-role resolver.  The time is one of two roles (time, mjd); the
// attitude is one of three families: the angles ra, dec, pa; the
// quaternion's components q1, q2, q3 and, when there is one, q4 (the
// scalar part); or one column of all four components.
#include "columns.h"

#include <algorithm>
#include <utility>

#include "text.h"

namespace korval_point {

// Works out which input column supplies the time and each part of the attitude. assign_columns
// stores the names given on the command line in a ReadOptions and returns a message when they
// clash. Later resolve_columns builds a Resolver, whose constructor looks up each role's given or
// default name among the header's names. Its resolve() then picks one time role and one attitude
// family, and appends their roles and columns to a ColumnRoles. Choosing a family does not prove
// that it is complete: use() does that, role by role, and throws InputError.
const char *const role_names[role_count] = {"time", "mjd", "ra", "dec", "pa", "quaternion", "q1", "q2", "q3", "q4"};

namespace {

enum class Family { angles, parts, vector };

constexpr Role angle_roles[] = {Role::ra, Role::dec, Role::pa};
constexpr Role part_roles[] = {Role::q1, Role::q2, Role::q3, Role::q4};

// This index is shared by role_names, the options' columns, the defaults' names and hints, wanted_
// and found_, so Role's values must follow the order of role_names.
int index_of(Role r)
{
    return static_cast<int>(r);
}

bool named(const ReadOptions &o, Role r)
{
    return !o.columns[index_of(r)].empty();
}

template <std::size_t n> bool any_named(const ReadOptions &o, const Role (&roles)[n])
{
    return std::any_of(std::begin(roles), std::end(roles), [&](Role r) { return named(o, r); });
}

// Puts last before the final name and commas between the others: with " and ", three names give
// "a, b and c". A single name gets no separator, because k == 0 is tested first.
std::string joined(const std::vector<std::string> &names, const char *last)
{
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k) {
        out += (k == 0 ? "" : k + 1 == names.size() ? last : ", ") + names[k];
    }
    return out;
}

// What the names of the command line say inconsistently, or "".
std::string inconsistency(const ReadOptions &o)
{
    if (named(o, Role::time) && named(o, Role::mjd)) {
        return "time and mjd both name the time: give one";
    }
    std::vector<std::string> families;
    if (any_named(o, angle_roles)) {
        families.emplace_back("ra, dec, pa");
    }
    if (any_named(o, part_roles)) {
        families.emplace_back("q1, q2, q3, q4");
    }
    if (named(o, Role::quaternion)) {
        families.emplace_back("quaternion");
    }
    if (families.size() > 1) {
        return "the attitude is named in two forms (" + joined(families, " and ") + "): give one";
    }
    // Compares only names given as options, and to the letter. Two spellings that reach one column
    // when case is ignored, or a given name equal to another role's default, are left for use() to
    // catch.
    for (int r = 0; r < role_count; ++r) {
        for (int s = r + 1; s < role_count; ++s) {
            if (!o.columns[r].empty() && o.columns[r] == o.columns[s]) {
                return "the column " + quoted_text(o.columns[r]) + " is given to two roles, " +
                       role_names[r] + " and " + role_names[s];
            }
        }
    }
    return "";
}

// Keeps references to the names, options and defaults, so it must not outlive them;
// resolve_columns uses it within one expression.
class Resolver {
public:
    Resolver(const std::vector<std::string> &names, const ReadOptions &options, const ColumnDefaults &defaults,
             std::string place)
        : names_(names), options_(options), d_(defaults), place_(std::move(place))
    {
        for (int r = 0; r < role_count; ++r) {
            // A given name replaces the default, which is then not searched for. All matches are
            // kept, so that a repeated column is an error only if use() needs its role.
            wanted_[r] = named(options, static_cast<Role>(r)) ? options.columns[r] : defaults.names[r];
            for (std::size_t i = 0; i < names.size() && !wanted_[r].empty(); ++i) {
                if (matches(names[i], wanted_[r])) {
                    found_[r].push_back(i);
                }
            }
        }
    }

    ColumnRoles resolve()
    {
        // Checked here too, since resolve_columns takes any ReadOptions, not just one that
        // assign_columns has passed.
        const std::string wrong = inconsistency(options_);
        if (!wrong.empty()) {
            fail(wrong);
        }
        refuse_written_columns();
        if (named(options_, Role::quaternion) && !d_.vector_columns) {
            fail(std::string("--column quaternion names a column of four components, which ") + d_.format +
                 " does not hold: name the columns of q1, q2, q3 and q4");
        }
        ColumnRoles out;
        // The time goes in first, so it has slot 0; the attitude's columns follow in the order in
        // which attitude_matrix reads its values. The angles case leaves out.form at its initial
        // value.
        use(&out, time_role());
        switch (family()) {
        case Family::angles:
            for (const Role r : angle_roles) {
                use(&out, r);
            }
            break;
        case Family::parts: {
            // A q4 that was named but is absent still selects the four-part form, so that use()
            // reports it missing instead of the scalar part being silently dropped.
            const bool scalar = named(options_, Role::q4) || found(Role::q4);
            out.form = scalar ? AttitudeForm::quaternion : AttitudeForm::vector_part;
            for (std::size_t k = 0; k < (scalar ? 4U : 3U); ++k) {
                use(&out, part_roles[k]);
            }
            break;
        }
        case Family::vector:
            out.form = AttitudeForm::quaternion;
            use(&out, Role::quaternion);
            break;
        }
        return out;
    }

private:
    [[noreturn]] void fail(const std::string &what) const { throw InputError(place_ + ": " + what); }

    bool matches(const std::string &name, const std::string &wanted) const
    {
        return d_.ignore_case ? same_ignoring_case(trim(name), wanted) : trim(name) == wanted;
    }

    bool found(Role r) const { return !found_[index_of(r)].empty(); }

    // A column named as one that the correction adds to its output (its
    // FITS columns but MJD, and the CSV's correction_arcsec) would be
    // written twice.
    void refuse_written_columns() const
    {
        std::vector<std::string> written;
        for (const OutputColumn &c : output_columns) {
            if (c.first != Value::mjd) {
                written.emplace_back(c.fits_name);
            }
            if (c.first == Value::correction_arcsec) {
                written.emplace_back(c.csv_name);
            }
        }
        for (const std::string &name : names_) {
            for (const std::string &w : written) {
                if (matches(name, w)) {
                    fail("column " + quoted_text(trim(name)) +
                         " is one that the correction writes: the input holds a correction already (rename the "
                         "column to correct it again)");
                }
            }
        }
    }

    std::string default_name(Role r) const { return quoted_text(d_.names[index_of(r)]); }

    // A role named in the options is returned even if its column is absent; use() reports that.
    // Otherwise the header decides between the two default roles, and with first_wins the usual
    // one is taken when both are there.
    Role time_role() const
    {
        for (const Role r : {Role::time, Role::mjd}) {
            if (named(options_, r)) {
                return r;
            }
        }
        const Role usual = d_.time_roles[0], other = d_.time_roles[1];
        if (found(usual) && found(other) && !d_.first_wins) {
            fail("the header has both " + default_name(usual) + " and " + default_name(other) +
                 " columns: choose one with --column");
        }
        if (!found(usual) && !found(other)) {
            fail("missing column " + default_name(usual) + " (or " + default_name(other) + "; another name with " +
                 "--column " + role_names[index_of(usual)] + "=NAME or --column " + role_names[index_of(other)] +
                 "=NAME)" + d_.hint);
        }
        return found(usual) ? usual : other;
    }

    // Naming one role settles the family: with only ra named, dec and pa are still sought under
    // their default names. inconsistency() has already ruled out names from two families.
    Family family() const
    {
        if (any_named(options_, angle_roles)) {
            return Family::angles;
        }
        if (any_named(options_, part_roles)) {
            return Family::parts;
        }
        if (named(options_, Role::quaternion)) {
            return Family::vector;
        }
        // Counts roles that have a column, not columns, so a repeated column adds one.
        const auto count = [this](const Role *roles, std::size_t n) {
            return static_cast<std::size_t>(std::count_if(roles, roles + n, [this](Role r) { return found(r); }));
        };
        const struct {
            Family family;
            std::size_t found, needed;
            const char *columns;
        } families[] = {{Family::angles, count(angle_roles, 3), 3, "ra,dec,pa"},
                        {Family::parts, count(part_roles, 4), 3, "q1,q2,q3"},
                        {Family::vector, found(Role::quaternion) ? 1U : 0U, 1, "quaternion"}};
        std::vector<std::size_t> present;
        for (std::size_t k = 0; k < 3; ++k) {
            if (families[k].found > 0) {
                present.push_back(k);
            }
        }
        // With first_wins, incomplete families are passed over: a header with ra, dec, q1, q2 and
        // q3 has 2 of 3 angles but 3 parts, so parts is chosen. Without it, the same header is
        // refused as a mixture.
        if (d_.first_wins) {
            for (const auto &f : families) {
                if (f.found >= f.needed) {
                    return f.family;
                }
            }
        } else if (present.size() > 1) {
            fail(std::string("the header mixes the ") + families[present[0]].columns + " and " +
                 families[present[1]].columns + " columns" + d_.hint);
        }
        // A lone incomplete family is still returned, so that use() names the column it lacks;
        // with no attitude column at all, the message asks for the first angle.
        return present.empty() ? Family::angles : families[present.front()].family;
    }

    // Appends role r and its column to *out.
    void use(ColumnRoles *out, Role r) const
    {
        const int k = index_of(r);
        const std::vector<std::size_t> &at = found_[k];
        if (at.empty()) {
            fail("missing column " + quoted_text(wanted_[k].empty() ? role_names[k] : wanted_[k]) +
                 (named(options_, r) ? std::string() : std::string(d_.role_hints[k]) + d_.hint));
        }
        // Two header names can match one role by differing only in case, so both spellings are
        // quoted. Positions are printed from one: indices 0 and 2 appear as columns 1 and 3.
        if (at.size() > 1) {
            const std::string &a = names_[at[0]], &b = names_[at[1]];
            fail("column " + quoted_text(wanted_[k]) + " appears twice" +
                 (trim(a) == trim(b) ? std::string() : ": as " + quoted_text(trim(a)) + " and " + quoted_text(trim(b))) +
                 " (columns " + std::to_string(at[0] + 1) + " and " + std::to_string(at[1] + 1) + ")");
        }
        // Happens when, say, ra is given the name that dec has by default: both roles then find
        // the same column.
        for (std::size_t u = 0; u < out->roles.size(); ++u) {
            if (out->columns[u] == at[0]) {
                fail("column " + quoted_text(trim(names_[at[0]])) + " would serve both " +
                     role_names[index_of(out->roles[u])] + " and " + role_names[k] +
                     ": name each role's column with --column");
            }
        }
        // Both lists grow together, so that a slot means the same entry in each; slot_of relies on
        // this.
        out->roles.push_back(r);
        out->columns.push_back(at[0]);
    }

    const std::vector<std::string> &names_;
    const ReadOptions &options_;
    const ColumnDefaults &d_;
    std::string place_;
    std::string wanted_[role_count];
    // Zero-based header positions in ascending order; empty when the role has no column.
    std::vector<std::size_t> found_[role_count];
};

} // namespace

// The slot of input column i, or -1 when it serves no role. At most one slot can match, as use()
// refuses a column taken twice.
int ColumnRoles::slot_of(std::size_t i) const
{
    const auto at = std::find(columns.begin(), columns.end(), i);
    return at == columns.end() ? -1 : static_cast<int>(at - columns.begin());
}

// Returns "" on success. Pairs before a refused one stay stored in *options, and names from an
// earlier call count as already given.
std::string assign_columns(const std::vector<std::pair<std::string, std::string>> &columns, ReadOptions *options)
{
    for (const auto &[role, name] : columns) {
        const auto r = std::find(std::begin(role_names), std::end(role_names), role) - std::begin(role_names);
        // An unknown role leaves r one past the last index, so this test must come before
        // columns[r] is touched.
        if (r == role_count) {
            return quoted_text(role) + " is not a role: the roles are " +
                   joined(std::vector<std::string>(std::begin(role_names), std::end(role_names)), " and ");
        }
        if (name.empty()) {
            return "the column of " + role + " has no name";
        }
        if (!options->columns[r].empty()) {
            return "the role " + role + " is named twice, as " + quoted_text(options->columns[r]) + " and " +
                   quoted_text(name);
        }
        options->columns[r] = name;
    }
    return inconsistency(*options);
}

ColumnRoles resolve_columns(const std::vector<std::string> &names, const ReadOptions &options,
                            const ColumnDefaults &defaults, const std::string &place)
{
    return Resolver(names, options, defaults, place).resolve();
}

} // namespace korval_point
