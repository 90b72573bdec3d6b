// korval._korval: the kernels behind the Python package korval.
#include "module.h"

#include "korval_point.h"

PYBIND11_MODULE(_korval, m)
{
    m.doc() = "Kernels of korval over C-contiguous stacks of records; use the package korval.";
    // Each exception derives from a built-in one, so callers can catch InputError as ValueError
    // and WriteError as OSError without importing either from this module.
    pybind11::register_exception<korval_point::InputError>(m, "InputError", PyExc_ValueError);
    pybind11::register_exception<korval_point::WriteError>(m, "WriteError", PyExc_OSError);
    korval_python::define_operations(m);
    korval_python::define_host(m);
    korval_python::define_road(m);
}
