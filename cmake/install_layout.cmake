# Where an installation puts each part (GNU install directories). The window's
# program lives in a folder of its own under lib/, beside its language
# modules, and bin/ holds a link to it; the example board profiles go to the
# data folder, where --virtual-board=NAME finds them.
include(GNUInstallDirs)

set(TOLVA_INSTALL_PROGRAMDIR "lib/tolva-duzere" CACHE STRING
    "Folder of the window's program and its language modules, under the prefix")
set(TOLVA_INSTALL_PROFILEDIR "${CMAKE_INSTALL_DATADIR}/tolva-duzere/profiles")
option(TOLVA_PROFILES_FROM_SOURCE
       "Let programs that are not installed find the example profiles in the source tree" ON)

function(tolva_full_install_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# Tells a program installed in `program_dir` how to reach the installed
# profiles from its own folder; on Windows they lie in "profiles" beside it.
function(tolva_profiles_from_program target program_dir)
  if(WIN32)
    set(relative profiles)
  else()
    tolva_full_install_path(from "${program_dir}")
    tolva_full_install_path(to "${TOLVA_INSTALL_PROFILEDIR}")
    file(RELATIVE_PATH relative "${from}" "${to}")
  endif()
  target_compile_definitions(${target} PRIVATE TOLVA_PROFILES_FROM_PROGRAM="${relative}")
endfunction()
