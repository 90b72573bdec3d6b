# Configures korval three ways and compares the compile commands of the
# libraries' sources: the project's own Release build; a subdirectory of a
# parent whose RelWithDebInfo flags are -O2 -g; and a build of type None with
# a distribution's CXXFLAGS (dpkg-buildflags where it exists, else -O2 -g).
# The optimisation level that takes effect (the last -O) and the further
# code-generation options must be the same in all three.
#
#   cmake -DSOURCE_DIR=<korval> -DWORK_DIR=<dir> -DGENERATOR=<g> -DC_COMPILER=<cc>
#         -DCXX_COMPILER=<c++> -DKORVAL_DE405_SOURCE=<file> -P own_optimisation.cmake
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/tests/packaging/run_command.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/parent")
file(WRITE "${WORK_DIR}/parent/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(parent LANGUAGES C CXX)
set(KORVAL_BUILD_TESTS OFF)
add_subdirectory(\"${SOURCE_DIR}\" korval)
")

set(distribution_flags "-g -O2")
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
  run(${DPKG_BUILDFLAGS} --get CXXFLAGS)
  string(STRIP "${run_output}" distribution_flags)
endif()

set(common -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DKORVAL_BUILD_TESTS=OFF -DKORVAL_DE405_SOURCE=${KORVAL_DE405_SOURCE})
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/own ${common} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} -S ${WORK_DIR}/parent -B ${WORK_DIR}/embedded ${common} -DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g")
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/distribution ${common} -DCMAKE_BUILD_TYPE=None
    "-DCMAKE_CXX_FLAGS=${distribution_flags}")

# codegen(<build> <var>): "<source>: <options>" for every library source, with
# the options that decide the code: the last -O, then every -f and -m option
# in order (-ffile-prefix-map and -fstack-protector* excepted: a distribution's
# path rewriting and hardening are its own choice).
function(codegen build var)
  file(READ "${WORK_DIR}/${build}/compile_commands.json" json)
  string(JSON count LENGTH "${json}")
  math(EXPR last "${count} - 1")
  set(lines "")
  foreach(i RANGE ${last})
    string(JSON file GET "${json}" ${i} file)
    string(JSON command GET "${json}" ${i} command)
    string(REPLACE "${SOURCE_DIR}/" "" file "${file}")
    if(NOT file MATCHES "^(src|mt/src)/[^/]+\\.cpp$")
      continue()
    endif()
    separate_arguments(words UNIX_COMMAND "${command}")
    set(level "")
    set(options "")
    foreach(word IN LISTS words)
      if(word MATCHES "^-O")
        set(level "${word}")
      elseif(word MATCHES "^-[fm]" AND NOT word MATCHES "^-f(file-prefix-map|stack-protector|debug-prefix-map)")
        list(APPEND options "${word}")
      endif()
    endforeach()
    list(JOIN options " " options)
    list(APPEND lines "${file}: ${level} ${options}")
  endforeach()
  list(SORT lines)
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()

codegen(own own)
if(NOT own MATCHES "src/korval_general.cpp: -O3 " OR NOT own MATCHES "mt/src/component.cpp: -O3 ")
  message(FATAL_ERROR "the own build does not compile the libraries at -O3:\n${own}")
endif()
foreach(build IN ITEMS embedded distribution)
  codegen(${build} got)
  if(NOT got STREQUAL own)
    string(REPLACE ";" "\n" own_text "${own}")
    string(REPLACE ";" "\n" got_text "${got}")
    message(FATAL_ERROR "${build} build compiles the libraries differently:\n${got_text}\n"
                        "own build:\n${own_text}")
  endif()
endforeach()
message(STATUS "libkorval and libkorval_mt compile alike in the own, embedded and distribution builds")
