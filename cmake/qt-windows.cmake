# Finds the static Qt 5 for 32-bit Windows that scripts/qt-windows builds, by the same
# name: the cache folder, Qt's version from the recipe, and the first 12 digits of the
# SHA-256 of the recipe followed by its patches. Sets TOLVA_WINDOWS_QT to the folder when it is complete, and lets
# find_package look there; leaves it empty otherwise.

set(_tolva_recipe "${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/qt-windows-recipe.sh")
file(STRINGS "${_tolva_recipe}" _tolva_version_line REGEX "^QT_WINDOWS_VERSION=")
string(REPLACE "QT_WINDOWS_VERSION=" "" _tolva_qt_version "${_tolva_version_line}")
file(GLOB _tolva_patches "${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/qt-windows-patches/*.patch")
list(SORT _tolva_patches)
set(_tolva_recipe_text "")
foreach(_tolva_file IN ITEMS "${_tolva_recipe}" ${_tolva_patches})
  file(READ "${_tolva_file}" _tolva_file_text)
  string(APPEND _tolva_recipe_text "${_tolva_file_text}")
endforeach()
string(SHA256 _tolva_recipe_hash "${_tolva_recipe_text}")
string(SUBSTRING "${_tolva_recipe_hash}" 0 12 _tolva_recipe_hash)

if(DEFINED ENV{TOLVA_CACHE_DIR})
  set(_tolva_cache "$ENV{TOLVA_CACHE_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_tolva_cache "$ENV{XDG_CACHE_HOME}/tolva-duzere")
else()
  set(_tolva_cache "$ENV{HOME}/.cache/tolva-duzere")
endif()

set(_tolva_qt "${_tolva_cache}/qt5-i686-${_tolva_qt_version}-${_tolva_recipe_hash}")
if(EXISTS "${_tolva_qt}/.complete")
  set(TOLVA_WINDOWS_QT "${_tolva_qt}")
  list(APPEND CMAKE_FIND_ROOT_PATH "${_tolva_qt}")
  list(APPEND CMAKE_PREFIX_PATH "${_tolva_qt}")
else()
  set(TOLVA_WINDOWS_QT "")
endif()
set(TOLVA_WINDOWS_QT_EXPECTED "${_tolva_qt}")
