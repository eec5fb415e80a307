# Cross-building for the handheld's CPU (32-bit ARM, hard float) with Debian's
# cross compiler (g++-arm-linux-gnueabihf) against a sysroot: a folder that
# holds Debian's armhf libraries and headers unpacked (scripts/cross-test.sh
# makes one). The test programs run under qemu-user when it is installed.
#
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/armhf.cmake \
#         -DGAMES_SYSROOT=/path/to/sysroot
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

# The compiler checks configure small projects of their own, which read this
# file again: they get the sysroot passed on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GAMES_SYSROOT)
if(NOT GAMES_SYSROOT)
  message(FATAL_ERROR "Cross-building for armhf needs -DGAMES_SYSROOT=<folder with the armhf libraries unpacked>")
endif()
set(CMAKE_SYSROOT ${GAMES_SYSROOT})

# Libraries, headers and CMake packages come from the sysroot alone; the
# programs that run during the build come from the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's .pc files and puts the sysroot before the
# paths it gives out. Set here rather than in the shell, so that the
# build-machine tools configured during the build still see the build
# machine's own libraries.
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_SYSROOT}/usr/lib/arm-linux-gnueabihf/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")

find_program(GAMES_QEMU_ARM NAMES qemu-arm qemu-arm-static)
if(GAMES_QEMU_ARM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GAMES_QEMU_ARM} -L ${CMAKE_SYSROOT})
endif()
