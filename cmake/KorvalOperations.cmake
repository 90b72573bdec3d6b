# The list of korval's operations and the Python layer, generated from the
# public headers by korval_operations.py when the project is configured.  The
# headers, the generator and the stub template are configure dependencies: a
# build after an edit of any of them configures again and regenerates, and a
# file whose text did not change is left as it was.
#
# korval_operations: the interface target whose include directory holds
# korval_operations.inc, the X-macro list of the operations.
# KORVAL_GENERATED_DIR/python holds _signatures.py, __init__.pyi and the
# extension's kernels.inc.
find_program(KORVAL_GENERATOR_PYTHON NAMES python3 REQUIRED)
set(KORVAL_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set(korval_generator ${CMAKE_CURRENT_LIST_DIR}/korval_operations.py)
set(korval_generator_inputs ${PROJECT_SOURCE_DIR}/python/korval/__init__.pyi.in
    ${PROJECT_SOURCE_DIR}/include/korval_general_public.h ${PROJECT_SOURCE_DIR}/include/korval_special_public.h)
execute_process(COMMAND ${KORVAL_GENERATOR_PYTHON} ${korval_generator} ${KORVAL_GENERATED_DIR}
                        ${korval_generator_inputs}
                RESULT_VARIABLE korval_generated ERROR_VARIABLE korval_generator_errors)
if(NOT korval_generated EQUAL 0)
  message(FATAL_ERROR "korval: the operations cannot be generated from the public headers:\n"
                      "${korval_generator_errors}")
endif()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${korval_generator} ${korval_generator_inputs})

add_library(korval_operations INTERFACE)
target_include_directories(korval_operations INTERFACE ${KORVAL_GENERATED_DIR})
