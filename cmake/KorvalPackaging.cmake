# Installing and packaging korval: the CMake config package, the pkg-config
# files and the Debian package.  The targets' own install rules live beside
# them; this module exports them as korval:: targets.
include(CMakePackageConfigHelpers)

set(KORVAL_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/korval" CACHE STRING
    "Where the CMake package of korval is installed, relative to the prefix")
set(KORVAL_PACKAGE_MAINTAINER "korval maintainers <korval@example.org>" CACHE STRING
    "Maintainer field of the Debian package")

# --- CMake config package: find_package(korval) -------------------------------
# The component's library is exported as korval::mt_shared (mt/CMakeLists.txt);
# korvalConfig.cmake wraps it in korval::mt, which keeps it linked (see there).
install(EXPORT korvalTargets NAMESPACE korval:: DESTINATION "${KORVAL_INSTALL_CMAKEDIR}")
# korval::point has an export set of its own, read only by hosts that ask for
# the component "point", so that a C host needs none of its C++ dependencies.
install(EXPORT korvalPointTargets NAMESPACE korval:: DESTINATION "${KORVAL_INSTALL_CMAKEDIR}")
configure_package_config_file(cmake/korvalConfig.cmake.in
  "${PROJECT_BINARY_DIR}/korvalConfig.cmake"
  INSTALL_DESTINATION "${KORVAL_INSTALL_CMAKEDIR}")
# An ABI break raises the major version, which is also the SONAME's number.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/korvalConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/korvalConfig.cmake"
              "${PROJECT_BINARY_DIR}/korvalConfigVersion.cmake"
        DESTINATION "${KORVAL_INSTALL_CMAKEDIR}")

# --- pkg-config files ------------------------------------------------------------
# The prefix in a .pc file is the one the tree is installed to, so the file is
# written at install time: `cmake --install --prefix` and a package staged
# under DESTDIR both get the right paths.  Everything else is filled now.
function(korval_install_pkgconfig name)
  set(staged "${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc.in")
  set(KORVAL_PC_PREFIX "@KORVAL_PC_PREFIX@")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/${name}.pc.in" "${staged}" @ONLY)
  install(CODE "
    set(KORVAL_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    set(pc_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/${name}.pc\")
    message(STATUS \"Installing: \${pc_file}\")
    configure_file(\"${staged}\" \"\${pc_file}\" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${pc_file}\")")
endfunction()

korval_install_pkgconfig(korval)
korval_install_pkgconfig(korval-mt)

# --- Debian package: cpack, or `cmake --build <build> --target package` ----------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korval)
set(CPACK_PACKAGE_VENDOR korval)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "libkorval, a C library of geometry for the ground processing of an orbiting"
  "observatory's pointing data, reproducible to the bit; its headers, CMake and"
  "pkg-config files; libkorval_mt, the moving-target component, with its DE405"
  "database of the Sun and the Moon and the import tool korval-ephem; and"
  "korval-point, the command-line host that corrects pointings for velocity"
  "aberration.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORVAL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# `cpack --config CPackSourceConfig.cmake`: the sources without builds or git.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/" "/out/" "\\.swp$")
include(CPack)
