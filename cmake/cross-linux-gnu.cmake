# Cross build for <korval_cross_processor> Linux with Debian's
# g++-<processor>-linux-gnu, included by the toolchain file of each processor.
# Test programs run under user-mode emulation (qemu-<processor> from
# qemu-user), with the cross C library of Debian's libc6-dev-*-cross as their
# root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${korval_cross_processor})

set(CMAKE_C_COMPILER ${korval_cross_processor}-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER ${korval_cross_processor}-linux-gnu-g++)

set(korval_cross_root /usr/${korval_cross_processor}-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${korval_cross_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${korval_cross_processor} -L ${korval_cross_root})
