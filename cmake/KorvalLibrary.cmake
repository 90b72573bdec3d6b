# Build rules shared by every folder: the warnings of every korval target, and
# korval's shared libraries.

# korval_warnings: linked by every korval target.
add_library(korval_warnings INTERFACE)
target_compile_options(korval_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)

# The libraries' own optimisation level.  A build type or compiler flags
# chosen for a parent project (an -O2 project that adds korval as a
# subdirectory, a distribution's CXXFLAGS=-O2 -g) come earlier on the command
# line and are overridden, so the libraries run the same code under any
# build but Debug, which keeps the level its flags give.  It goes to the
# link as well, where a link-time optimised build generates its code.
set(korval_optimisation $<$<NOT:$<CONFIG:Debug>>:-O3>)

# korval_optimise(<target> [<option>...]): the libraries' own optimisation
# level and the further options, at compile and link time.
function(korval_optimise target)
  target_compile_options(${target} PRIVATE ${korval_optimisation} ${ARGN})
  target_link_options(${target} PRIVATE ${korval_optimisation} ${ARGN})
endfunction()

# korval_library_code(<target> [<option>...]): code that becomes part of a
# korval shared library: hidden visibility, no exceptions or run-time type
# information across the C interface, and the libraries' own optimisation
# with the further options.
function(korval_library_code target)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti)
  korval_optimise(${target} ${ARGN})
endfunction()

# korval_shared_library(<target> MAP <version script> HEADERS <header>...
#                       SOURCES <source>... [OPTIONS <option>...] [LTO])
# A korval shared library: the project's version and SONAME, hidden
# visibility with the version script naming every export, no exceptions or
# run-time type information across the C interface, immediate binding, and
# the library's own optimisation (with the OPTIONS, and link-time
# optimisation where the compiler supports it for LTO).
function(korval_shared_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "LTO" "MAP" "HEADERS;SOURCES;OPTIONS")
  add_library(${target} SHARED ${arg_SOURCES})
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    PUBLIC_HEADER "${arg_HEADERS}"
    LINK_DEPENDS ${arg_MAP})
  korval_library_code(${target} ${arg_OPTIONS})
  target_link_options(${target} PRIVATE -Wl,--version-script=${arg_MAP} -Wl,--no-undefined-version
                      -Wl,-z,relro,-z,now)
  target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:korval_warnings> m)
  if(arg_LTO)
    include(CheckIPOSupported)
    check_ipo_supported(RESULT supported OUTPUT output LANGUAGES CXX)
    if(supported)
      set_property(TARGET ${target} PROPERTY INTERPROCEDURAL_OPTIMIZATION TRUE)
    else()
      message(STATUS "${target}: no link-time optimisation (${output})")
    endif()
  endif()
endfunction()
