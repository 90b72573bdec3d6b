// The parts of the extension module korval._korval.
#ifndef KORVAL_PYTHON_MODULE_H
#define KORVAL_PYTHON_MODULE_H

#include <pybind11/pybind11.h>

namespace korval_python {

/* Every operation of the public headers, a kernel over stacks of records. */
void define_operations(pybind11::module_ &extension);

/* The moving-target component, the orbit record file and the orbit, the
 * attitude builder. */
void define_host(pybind11::module_ &m);

/* korval::point's road over arrays of rows. */
void define_road(pybind11::module_ &m);

} // namespace korval_python

#endif
