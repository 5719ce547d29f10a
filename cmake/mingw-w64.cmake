# Cross-builds cubedemo.exe for 64-bit Windows with Debian's MinGW-w64 compilers. The posix-thread
# compilers, as GoogleTest needs std::mutex, which the win32-thread ones lack. freeglut comes
# from scripts/windows_freeglut.sh, installed in the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_BINARY_DIR}/freeglut)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The C++ runtime, libgcc and winpthread linked in, so that only freeglut.dll goes beside an exe;
# the C runtime is Windows' own msvcrt.dll, which freeglut.dll uses too.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
