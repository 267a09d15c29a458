# Cross build for 64-bit ARM with Debian's cross compiler, run under qemu-user.
# Libraries for the target come from Debian's multiarch packages (pkg:arm64),
# which install beside the host's under /usr/lib/aarch64-linux-gnu; the C and
# C++ runtimes the programs load come from /usr/aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
