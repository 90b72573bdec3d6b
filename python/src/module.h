// The parts of the extension module korval._korval.
#ifndef KORVAL_PYTHON_MODULE_H
#define KORVAL_PYTHON_MODULE_H

#include <pybind11/pybind11.h>

namespace korval_python {

/* The 42 operations on records (every KORVAL_ function but KORVAL_cheby). */
void define_operations(pybind11::module_ &m);

/* KORVAL_cheby, the moving-target component, the orbit record file, the
 * attitude builder and the road of korval-point. */
void define_host(pybind11::module_ &m);

} // namespace korval_python

#endif
