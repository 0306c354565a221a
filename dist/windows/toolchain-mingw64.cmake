# Cross-compiles for Windows x86-64 with Debian's MinGW-w64, the variant with POSIX threads
# (Qt needs std::thread). Libraries and headers come from MinGW's own tree and from the prefix
# that scripts/windows builds Qt and the PostgreSQL client library into (ORVALO_WINDOWS_PREFIX,
# from the environment or the cache); programs run during the build come from the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT ORVALO_WINDOWS_PREFIX AND DEFINED ENV{ORVALO_WINDOWS_PREFIX})
    set(ORVALO_WINDOWS_PREFIX "$ENV{ORVALO_WINDOWS_PREFIX}" CACHE PATH
        "Where scripts/windows installed Qt and libpq for Windows")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVALO_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ORVALO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
