# Checks that every operation of the generated list (korval_operations.inc,
# made from the public headers) reaches the hand-written places that must
# name it: the stress run and the benchmarks.  The golden corpus, the
# reference comparison and the Python package take their operations from the
# list itself and fail on their own when one lacks its part.  A new operation
# that misses one of these places fails here, naming the place.
#
#   cmake -DSOURCE_DIR=<tree> -DLIST=<korval_operations.inc> -P check_operations.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${LIST}" entries REGEX "^KORVAL_OPERATION\\(")
set(operations "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^KORVAL_OPERATION\\(([A-Za-z0-9_]+)\\)$" "\\1" name "${entry}")
  list(APPEND operations "${name}")
endforeach()
if(NOT operations)
  message(FATAL_ERROR "${LIST} lists no operation")
endif()

# place name; files (globs relative to the tree)
set(places
  "stress run|tests/stress/stress_test.cpp"
  "benchmarks|bench/cases.h")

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
  foreach(name IN LISTS operations)
    # The C name, or the bare name as the benchmarks' table spells it.
    if(NOT text MATCHES "(KORVAL_|[^A-Za-z0-9_])${name}[^A-Za-z0-9_]")
      list(APPEND missing "${label} (${pattern}): KORVAL_${name}")
    endif()
  endforeach()
endforeach()
if(missing)
  list(JOIN missing "\n  " lines)
  message(FATAL_ERROR "operations missing from a place that must name them:\n  ${lines}")
endif()
list(LENGTH operations count)
message(STATUS "all ${count} operations reach every place")
