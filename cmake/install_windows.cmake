# The 32-bit Windows zip: the window's program with its language modules beside
# it (Qt is linked in statically), the command-line program, whatever they need
# from MinGW-w64 (nothing while the run-time is linked statically; a DLL they do
# import is copied beside them), the licence, a short README and the profiles.
install(TARGETS tolva-duzere-cli RUNTIME DESTINATION .)
set(tolva_zip_programs "$<TARGET_FILE:tolva-duzere-cli>")
if(TARGET tolva-duzere)
  install(TARGETS tolva-duzere RUNTIME DESTINATION .)
  get_target_property(language_modules tolva_language_modules LANGUAGE_MODULES)
  install(FILES ${language_modules} DESTINATION .)
  list(APPEND tolva_zip_programs "$<TARGET_FILE:tolva-duzere>")
  # Qt is linked in: its licences go with it.
  install(DIRECTORY ${TOLVA_WINDOWS_QT}/licenses/ DESTINATION licenses/Qt)
endif()
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES packaging/windows/README.txt DESTINATION .)
install(DIRECTORY sim/profiles/ DESTINATION profiles FILES_MATCHING PATTERN "*.profile")

list(TRANSFORM tolva_zip_programs PREPEND "\"")
list(TRANSFORM tolva_zip_programs APPEND "\"")
list(JOIN tolva_zip_programs " " tolva_zip_programs_quoted)

# DLLs of the MinGW-w64 run-time that the program imports; the system's own
# DLLs are not found in these folders and stay behind.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
                OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(compiler_lib_dir "${libgcc}" DIRECTORY)
set(mingw_dll_dirs ${compiler_lib_dir} /usr/${TOLVA_MINGW_TRIPLET}/lib
    /usr/${TOLVA_MINGW_TRIPLET}/bin)
install(CODE "
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${TOLVA_MINGW_TRIPLET}-objdump)
  file(GET_RUNTIME_DEPENDENCIES
       EXECUTABLES ${tolva_zip_programs_quoted}
       RESOLVED_DEPENDENCIES_VAR found
       UNRESOLVED_DEPENDENCIES_VAR system
       DIRECTORIES ${mingw_dll_dirs})
  foreach(dll IN LISTS found)
    file(INSTALL \"\${dll}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}\")
  endforeach()
")
