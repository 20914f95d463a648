# Cross build for 32-bit Windows with Debian's MinGW-w64 (packages g++-mingw-w64-i686 and
# mingw-w64-tools). The executables link the C and C++ run-time statically, so they run
# under Wine, and on Windows, without any DLL copied beside them. Tests run under Wine
# through cmake/wine-run.sh, in a Wine prefix of the build's own.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TOLVA_MINGW_TRIPLET i686-w64-mingw32)

# The "-posix" compilers use the POSIX thread model, which std::thread and std::mutex need.
foreach(tool IN ITEMS gcc-posix g++-posix windres)
  if(NOT EXISTS "/usr/bin/${TOLVA_MINGW_TRIPLET}-${tool}")
    message(FATAL_ERROR
            "/usr/bin/${TOLVA_MINGW_TRIPLET}-${tool} is missing: install g++-mingw-w64-i686 "
            "and mingw-w64-tools")
  endif()
endforeach()

set(CMAKE_C_COMPILER /usr/bin/${TOLVA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${TOLVA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${TOLVA_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOLVA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The static Qt for the window, when scripts/qt-windows has built it.
include("${CMAKE_CURRENT_LIST_DIR}/qt-windows.cmake")

# No libgcc, libstdc++ or winpthread DLLs at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# ctest runs the .exe files under Wine, in <build dir>/wineprefix.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh"
    "${CMAKE_BINARY_DIR}/wineprefix")
