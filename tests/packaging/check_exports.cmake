# Checks the dynamic interface of a shared library against its public headers:
# the SONAME, and that the defined dynamic symbols are exactly the functions
# the headers declare with the export marker, each under the version node.
#
#   cmake -DLIBRARY=<file> -DSONAME=<name> -DHEADERS=<h1;h2> [-DMARKER=<macro>]
#         -DCOUNT=<n> [-DVERSION_NODE=<node>] -DNM=<nm> -DREADELF=<readelf>
#         -P check_exports.cmake
# Without a marker, every declaration at the start of a line counts.
cmake_minimum_required(VERSION 3.25)

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${LIBRARY}: ${text}")
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/declared_functions.cmake")
korval_declared_functions(declared "${MARKER}" ${HEADERS})
list(LENGTH declared declared_count)
if(NOT declared_count EQUAL COUNT)
  fail("the headers declare ${declared_count} exported functions, not ${COUNT}: ${declared}")
endif()

execute_process(COMMAND "${READELF}" -d "${LIBRARY}" OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
if(NOT dynamic MATCHES "\\(SONAME\\)[^\n]*\\[${SONAME}\\]")
  fail("SONAME is not ${SONAME}")
endif()

# Every defined dynamic symbol: "value type name[@@node]".
execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}" OUTPUT_VARIABLE symbols
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(exported "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[0-9a-f]* *([A-Za-z]) ([^@]+)(@@?(.*))?$")
    fail("unreadable nm line '${line}'")
  endif()
  set(type "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  set(node "${CMAKE_MATCH_4}")
  if(VERSION_NODE AND type STREQUAL "A" AND name STREQUAL VERSION_NODE)
    continue()
  endif()
  if(NOT name IN_LIST declared)
    fail("exports '${name}', which the headers do not declare")
  endif()
  if(NOT type STREQUAL "T" OR NOT node STREQUAL "${VERSION_NODE}")
    fail("exports '${line}', expected a function under version node '${VERSION_NODE}'")
  endif()
  list(APPEND exported "${name}")
endforeach()

foreach(name IN LISTS declared)
  if(NOT name IN_LIST exported)
    fail("does not export '${name}', which the headers declare")
  endif()
endforeach()
message(STATUS "${LIBRARY}: SONAME ${SONAME}, exactly the ${COUNT} declared functions exported")
