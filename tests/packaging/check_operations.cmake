# Checks that every exported operation reaches each place that must name it
# beyond the library itself: the golden corpus, the reference model and its
# driver, the stress run, the benchmarks and the Python package.  A new
# operation that misses one of them fails here, naming the place.
#
#   cmake -DSOURCE_DIR=<tree> -P check_operations.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/declared_functions.cmake")
korval_declared_functions(declared KORVAL_API
  "${SOURCE_DIR}/include/korval_general_public.h" "${SOURCE_DIR}/include/korval_special_public.h")

# place name; files (globs relative to the tree)
set(places
  "golden corpus|tests/golden/golden_corpus.cpp"
  "reference model|tests/reference/korval_reference.py"
  "reference driver|tests/reference/compare.py"
  "stress run|tests/stress/stress_test.cpp"
  "benchmarks|bench/cases.h"
  "Python kernels|python/src/*.cpp"
  "Python signatures|python/korval/_signatures.py"
  "Python stubs|python/korval/__init__.pyi")

set(missing "")
foreach(place IN LISTS places)
  string(REPLACE "|" ";" fields "${place}")
  list(GET fields 0 label)
  list(GET fields 1 pattern)
  file(GLOB files "${SOURCE_DIR}/${pattern}")
  if(NOT files)
    message(FATAL_ERROR "${label}: no file matches ${pattern}")
  endif()
  set(text "")
  foreach(file IN LISTS files)
    file(READ "${file}" content)
    string(APPEND text "\n${content}\n")
  endforeach()
  foreach(function IN LISTS declared)
    string(REGEX REPLACE "^KORVAL_" "" name "${function}")
    # The C name, or the bare name as the Python side and the tables spell it.
    if(NOT text MATCHES "(KORVAL_|[^A-Za-z0-9_])${name}[^A-Za-z0-9_]")
      list(APPEND missing "${label} (${pattern}): ${function}")
    endif()
  endforeach()
endforeach()
if(missing)
  list(JOIN missing "\n  " lines)
  message(FATAL_ERROR "operations missing from a place that must name them:\n  ${lines}")
endif()
list(LENGTH declared count)
message(STATUS "all ${count} operations reach every place")
