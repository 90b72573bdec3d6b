# Cross build for aarch64 Linux (g++-aarch64-linux-gnu, libc6-dev-arm64-cross),
# run under qemu-aarch64.  Used with KORVAL_GOLDEN_ONLY by the golden-aarch64
# presets.
set(korval_cross_processor aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
