# Where scripts/qt-windows keeps the static Qt for 32-bit Windows: a folder named by Qt's
# version and the first 12 digits of the SHA-256 of the recipe followed by its patches
# (in the order of their names). cmake/qt-windows.cmake names it the same way.
qt_windows_recipe_files() {
  local root=$1
  echo "$root/scripts/lib/qt-windows-recipe.sh"
  LC_ALL=C ls "$root"/scripts/lib/qt-windows-patches/*.patch 2>/dev/null || true
}

qt_windows_prefix() {
  local root=$1 hash cache
  # shellcheck disable=SC2046
  hash=$(cat $(qt_windows_recipe_files "$root") | sha256sum | cut -c1-12)
  cache=${TOLVA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tolva-duzere}
  echo "$cache/qt5-i686-$QT_WINDOWS_VERSION-$hash"
}
