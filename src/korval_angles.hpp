// korval_angles.hpp - constants that the library's own sources share and
// that no header of the interface states.
#ifndef KORVAL_ANGLES_HPP
#define KORVAL_ANGLES_HPP

namespace korval_internal {

// The full circle in degrees: angles below zero are raised by it.
constexpr double full_circle = 360.0;

}  // namespace korval_internal

#endif
