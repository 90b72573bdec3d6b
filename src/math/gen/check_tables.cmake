# check_tables.cmake - whether the committed tables of korval's elementary
# functions (the *_table.inc of TABLES) are, byte for byte, what their
# generator writes now:
#
#   cmake -D GENERATOR=<math_tables> -D TABLES=<src/math> -D WORK=<dir> -P check_tables.cmake
#
# WORK is emptied and receives the generator's files.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${GENERATOR}" "${WORK}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} ${WORK}: ${status}")
endif()

file(GLOB written RELATIVE "${WORK}" "${WORK}/*_table.inc")
file(GLOB committed RELATIVE "${TABLES}" "${TABLES}/*_table.inc")
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "the generator writes ${written}, ${TABLES} holds ${committed}")
endif()
set(changed)
foreach(name IN LISTS written)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${name}" "${TABLES}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND changed "${name}")
  endif()
endforeach()
if(changed)
  message(FATAL_ERROR "${changed} in ${TABLES} differ from what the generator writes (${WORK}); "
                      "to take the generator's: ${GENERATOR} ${TABLES}")
endif()
message(STATUS "${written}: as the generator writes them")
