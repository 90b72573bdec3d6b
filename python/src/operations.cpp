// The operations as kernels over stacks of records, made from the public
// headers (kernels.inc).  Each kernel passes its records to the C function as
// they are: the results are the library's.
#include <array>

#include "arrays.h"
#include "module.h"

namespace korval_python {

void define_operations(py::module_ &extension)
{
#include "kernels.inc"
}

} // namespace korval_python
