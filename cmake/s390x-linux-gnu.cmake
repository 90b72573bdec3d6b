# Cross build for s390x Linux (big-endian) with Debian's g++-s390x-linux-gnu.
# Test programs run under user-mode emulation (qemu-s390x from qemu-user),
# with the cross C library of libc6-dev-s390x-cross as their root.  Used with
# KORVAL_GOLDEN_ONLY by the golden-s390x presets.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)

set(korval_s390x_root /usr/s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${korval_s390x_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L ${korval_s390x_root})
