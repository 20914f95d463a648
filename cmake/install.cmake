# What `cmake --install` puts where, and what CPack makes of it: a Debian
# package on Linux, a zip of the command-line program on Windows.
if(WIN32)
  include(cmake/install_windows.cmake)
else()
  include(cmake/install_linux.cmake)
endif()
include(cmake/package.cmake)
