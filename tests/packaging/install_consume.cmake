# Installs a korval build into a fresh prefix, checks the installed layout,
# that the installed programs run without LD_LIBRARY_PATH, and the package version rule, then
# builds the host in consumer/ against the install twice, through
# find_package(korval) and through pkg-config, runs both and checks what
# they print.
#
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DCONSUMER_DIR=<consumer>
#         -DGENERATOR=<g> -DC_COMPILER=<cc> -DCXX_COMPILER=<c++> -DPKG_CONFIG=<p>
#         -DC_FLAGS=<f> -DCXX_FLAGS=<f> -DLINKER_FLAGS=<f>
#         -DLIBDIR=<rel> -DINCLUDEDIR=<rel> -DBINDIR=<rel> -DDATADIR=<rel>
#         -P install_consume.cmake
cmake_minimum_required(VERSION 3.25)

set(prefix "${WORK_DIR}/prefix")
set(libdir "${prefix}/${LIBDIR}")

include("${CMAKE_CURRENT_LIST_DIR}/run_command.cmake")

function(expect_file path)
  if(NOT EXISTS "${prefix}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

function(expect_link path target)
  file(READ_SYMLINK "${prefix}/${path}" actual)
  if(NOT actual STREQUAL target)
    message(FATAL_ERROR "${path} links to '${actual}', not '${target}'")
  endif()
endfunction()

# What the host prints: the aberration angle asin(30000 / 299792458) in
# degrees; the Sun at 2000 January 1.5 near the almanac's right ascension
# 281.3 and declination -23.0, at the Earth-Moon barycentre's perihelion
# speed; and the failure for a body the database does not hold.
set(expected_host_output [=[
aberration ra 0.005733544 dec 0.000000000
sun 0 ra 281.3 dec -23.0 speed 30.3 km/s
pluto 1
]=])

# What point_host prints: the record reads back from its text, and the
# pointing moves by the aberration of the day.
set(expected_point_host_output [=[
record read back
corrected ra 9.999 dec 20.002 pa 30.000 by 7.4 arcsec
]=])

# Runs an installed program against the installed libraries only, with the
# given setting of KORVAL_EPHEMERIS (an env argument).
function(run_installed ephemeris program)
  run(${CMAKE_COMMAND} -E env "${ephemeris}" "LD_LIBRARY_PATH=${libdir}" ${program} ${ARGN})
  set(run_output "${run_output}" PARENT_SCOPE)
endfunction()

function(check_host ephemeris program)
  run_installed("${ephemeris}" "${program}")
  if(NOT run_output STREQUAL expected_host_output)
    message(FATAL_ERROR "${program} printed\n${run_output}expected\n${expected_host_output}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")

foreach(header IN ITEMS korval_general_public.h korval_special_public.h korval_mt.h korval_point.h korval_point_time.h
                    korval_point_velocities.h korval_oem.h korval_point_road.h korval_point_driver.h)
  expect_file("${INCLUDEDIR}/${header}")
endforeach()
foreach(library IN ITEMS korval korval_mt)
  expect_file("${LIBDIR}/lib${library}.so.1.0.0")
  expect_link("${LIBDIR}/lib${library}.so.1" lib${library}.so.1.0.0)
  expect_link("${LIBDIR}/lib${library}.so" lib${library}.so.1)
endforeach()
expect_file("${LIBDIR}/libkorval_point.a")
foreach(file IN ITEMS korvalConfig.cmake korvalConfigVersion.cmake korvalTargets.cmake korvalPointTargets.cmake)
  expect_file("${LIBDIR}/cmake/korval/${file}")
endforeach()
foreach(file IN ITEMS korval.pc korval-mt.pc)
  expect_file("${LIBDIR}/pkgconfig/${file}")
endforeach()
set(database "${prefix}/${DATADIR}/korval/de405.sqlite")
# The installed programs find the installed libraries by their run path.
run(${CMAKE_COMMAND} -E env --unset=KORVAL_EPHEMERIS --unset=LD_LIBRARY_PATH "${prefix}/${BINDIR}/korval-point" --help)
run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH "${prefix}/${BINDIR}/korval-ephem" info "${database}")

# Same major version, at least the requested one.
foreach(case IN ITEMS "1;TRUE" "1.0;TRUE" "1.0.0;TRUE" "0.9;FALSE" "1.1;FALSE" "2.0;FALSE")
  list(GET case 0 PACKAGE_FIND_VERSION)
  list(GET case 1 compatible)
  string(REPLACE "." ";" parts "${PACKAGE_FIND_VERSION}")
  list(GET parts 0 PACKAGE_FIND_VERSION_MAJOR)
  include("${libdir}/cmake/korval/korvalConfigVersion.cmake")
  if(NOT PACKAGE_VERSION_COMPATIBLE STREQUAL compatible)
    message(FATAL_ERROR "korval ${PACKAGE_VERSION} compatible with ${PACKAGE_FIND_VERSION}: "
                        "${PACKAGE_VERSION_COMPATIBLE}, expected ${compatible}")
  endif()
endforeach()

# Through the CMake package, found on CMAKE_PREFIX_PATH.
set(cmake_build "${WORK_DIR}/cmake")
run(${CMAKE_COMMAND} -S "${CONSUMER_DIR}" -B "${cmake_build}" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
file(STRINGS "${cmake_build}/CMakeCache.txt" found_dir REGEX "^korval_DIR:")
if(NOT found_dir STREQUAL "korval_DIR:PATH=${libdir}/cmake/korval")
  message(FATAL_ERROR "the consumer found another korval: ${found_dir}")
endif()
run(${CMAKE_COMMAND} --build "${cmake_build}")
# This one finds the installed database by the component's default lookup.
check_host(--unset=KORVAL_EPHEMERIS "${cmake_build}/host")
run_installed(--unset=KORVAL_EPHEMERIS "${cmake_build}/point_host")
if(NOT run_output STREQUAL expected_point_host_output)
  message(FATAL_ERROR "point_host printed\n${run_output}expected\n${expected_point_host_output}")
endif()

# Through pkg-config, found on PKG_CONFIG_PATH, from C99.
set(ENV{PKG_CONFIG_PATH} "${libdir}/pkgconfig")
run("${PKG_CONFIG}" --variable=prefix korval)
if(NOT run_output STREQUAL "${prefix}\n")
  message(FATAL_ERROR "korval.pc names the prefix '${run_output}', not '${prefix}'")
endif()
run("${PKG_CONFIG}" --cflags --libs korval korval-mt)
separate_arguments(pc_flags UNIX_COMMAND "${run_output}")
separate_arguments(c_flags UNIX_COMMAND "${C_FLAGS} ${LINKER_FLAGS}")
run("${C_COMPILER}" -std=c99 -pedantic -Wall -Wextra -Werror ${c_flags}
    "${CONSUMER_DIR}/host.c" ${pc_flags} -o "${WORK_DIR}/host-pkg-config")
check_host("KORVAL_EPHEMERIS=${database}" "${WORK_DIR}/host-pkg-config")

file(REMOVE_RECURSE "${WORK_DIR}")
