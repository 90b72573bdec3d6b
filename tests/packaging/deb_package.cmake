# Builds the Debian package of a korval build with CPack and inspects it:
# the control fields, the files it installs, and that its pkg-config file
# names the package's prefix rather than the staging folder.
#
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DCPACK=<cpack>
#         -DDPKG_DEB=<dpkg-deb> -DDPKG=<dpkg> -DVERSION=<x.y.z>
#         -DLIBDIR=<rel> -DINCLUDEDIR=<rel> -DBINDIR=<rel> -DDATADIR=<rel>
#         -P deb_package.cmake
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/run_command.cmake")

function(expect_field field pattern)
  run("${DPKG_DEB}" -f "${deb}" "${field}")
  if(NOT run_output MATCHES "${pattern}")
    message(FATAL_ERROR "${field}: '${run_output}' does not match '${pattern}'")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
run("${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}")
run("${DPKG}" --print-architecture)
string(STRIP "${run_output}" arch)
set(deb "${WORK_DIR}/korval_${VERSION}_${arch}.deb")

string(REPLACE "." "\\." version_re "${VERSION}")
expect_field(Package "^korval\n$")
expect_field(Version "^${version_re}\n$")
expect_field(Architecture "^${arch}\n$")
expect_field(Maintainer "^[^\n]+ <[^ >]+@[^ >]+>\n$")
expect_field(Section "^science\n$")
expect_field(Depends "(^|, )libc6( |,|\n)")
expect_field(Depends "(^|, )libsqlite3-0( |,|\n)")

# "./usr/..." names, symlinks as "name -> target".
run("${DPKG_DEB}" -c "${deb}")
string(REGEX MATCHALL "\\./usr/[^\n]*" contents "${run_output}")
set(lib "./usr/${LIBDIR}")
foreach(entry IN ITEMS
    "${lib}/libkorval.so.1.0.0"
    "${lib}/libkorval.so.1 -> libkorval.so.1.0.0"
    "${lib}/libkorval.so -> libkorval.so.1"
    "${lib}/libkorval_mt.so.1.0.0"
    "${lib}/libkorval_mt.so.1 -> libkorval_mt.so.1.0.0"
    "${lib}/libkorval_mt.so -> libkorval_mt.so.1"
    "./usr/${INCLUDEDIR}/korval_general_public.h"
    "./usr/${INCLUDEDIR}/korval_special_public.h"
    "./usr/${INCLUDEDIR}/korval_mt.h"
    "./usr/${DATADIR}/korval/de405.sqlite"
    "./usr/${BINDIR}/korval-point"
    "./usr/${BINDIR}/korval-ephem"
    "${lib}/cmake/korval/korvalConfig.cmake"
    "${lib}/cmake/korval/korvalConfigVersion.cmake"
    "${lib}/cmake/korval/korvalTargets.cmake"
    "${lib}/pkgconfig/korval.pc"
    "${lib}/pkgconfig/korval-mt.pc")
  if(NOT entry IN_LIST contents)
    message(FATAL_ERROR "the package lacks ${entry}; it holds\n${run_output}")
  endif()
endforeach()

run("${DPKG_DEB}" -x "${deb}" "${WORK_DIR}/root")
file(STRINGS "${WORK_DIR}/root/usr/${LIBDIR}/pkgconfig/korval.pc" prefix_line REGEX "^prefix=")
if(NOT prefix_line STREQUAL "prefix=/usr")
  message(FATAL_ERROR "the packaged korval.pc has '${prefix_line}'")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
