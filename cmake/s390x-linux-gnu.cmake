# Cross build for s390x Linux, big-endian (g++-s390x-linux-gnu,
# libc6-dev-s390x-cross), run under qemu-s390x.  Used with KORVAL_GOLDEN_ONLY
# by the golden-s390x presets.
set(korval_cross_processor s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
