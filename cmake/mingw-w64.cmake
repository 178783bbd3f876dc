# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# threads variant, so std::thread and std::mutex work). scripts/windows
# uses it:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DORVIK_WINDOWS_CACHE=DIR ...
# DIR (by default $ORVIK_WINDOWS_CACHE or /var/cache/orvik-windows) holds
# wxWidgets for MSW in wxmsw-3.2 (scripts/build-wxmsw) and GoogleTest for
# MinGW in googletest (scripts/windows builds both once).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

# Programs need no MinGW DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

if(NOT ORVIK_WINDOWS_CACHE)
    if(DEFINED ENV{ORVIK_WINDOWS_CACHE})
        set(ORVIK_WINDOWS_CACHE $ENV{ORVIK_WINDOWS_CACHE})
    else()
        set(ORVIK_WINDOWS_CACHE /var/cache/orvik-windows)
    endif()
endif()
set(ORVIK_WINDOWS_CACHE ${ORVIK_WINDOWS_CACHE} CACHE PATH "wxWidgets for MSW and GoogleTest for MinGW")

set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${ORVIK_WINDOWS_CACHE}/wxmsw-3.2 ${ORVIK_WINDOWS_CACHE}/googletest)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(wxWidgets_CONFIG_EXECUTABLE ${ORVIK_WINDOWS_CACHE}/wxmsw-3.2/bin/wx-config CACHE FILEPATH "wx-config of wxMSW")
# The host's pkg-config files describe Linux libraries.
set(ENV{PKG_CONFIG_LIBDIR} "")

# ctest and gtest_discover_tests run the test programs under wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-quiet)
