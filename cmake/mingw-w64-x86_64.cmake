# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix-threads compilers, which
# give C++ threads and std::mutex). VP_WINDOWS_PREFIX names the folder of the cross-built libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(VP_WINDOWS_PREFIX "$ENV{VP_WINDOWS_PREFIX}" CACHE PATH "The cross-built libraries")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${VP_WINDOWS_PREFIX})
# Programs run on the build machine; libraries, headers and packages only from the Windows roots
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
