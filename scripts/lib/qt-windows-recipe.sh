# The recipe of the static Qt 5 for 32-bit Windows that scripts/qt-windows builds.
# The cache folder's name carries a hash of this file, so any change here builds anew;
# cmake/qt-windows.cmake finds the folder by the same name.

# The upstream version taken from Debian's source packages of Qt 5.
QT_WINDOWS_VERSION=5.15.8
QT_WINDOWS_SOURCES=(qtbase-opensource-src qtsvg-opensource-src)

# Static and release, with the run-time linked in, so the program is one .exe file.
# Debian's source leaves out Wacom's wintab.h, hence no tablet events.
QT_WINDOWS_CONFIGURE=(
  -xplatform win32-g++ -device-option CROSS_COMPILE=i686-w64-mingw32-
  -release -static -static-runtime -opensource -confirm-license
  -nomake examples -nomake tests
  -no-opengl -no-dbus -no-icu
  -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
  -no-sql-sqlite -no-feature-network -no-feature-sql -no-feature-concurrent
  -no-feature-xml -no-feature-dbus -no-feature-tabletevent
)

# Qt is compiled with the same compilers as the program: MinGW-w64's POSIX thread model.
QT_WINDOWS_THREAD_MODEL=posix
