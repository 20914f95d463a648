# The programs, the window's language modules beside it, the udev rule, the
# menu entry with its icon and AppStream data, the man pages, the shell
# completion, the example profiles and the licence, in the GNU folders.

set(TOLVA_INSTALL_UDEVRULESDIR "lib/udev/rules.d" CACHE STRING
    "Folder of the udev rule, under the prefix (udev reads /usr/lib/udev/rules.d)")
set(TOLVA_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/tolva-duzere")
set(packaging ${PROJECT_SOURCE_DIR}/packaging/linux)
set(generated ${CMAKE_BINARY_DIR}/packaging)
tolva_full_install_path(full_bindir "${CMAKE_INSTALL_BINDIR}")
tolva_full_install_path(full_programdir "${TOLVA_INSTALL_PROGRAMDIR}")
tolva_full_install_path(full_profiledir "${TOLVA_INSTALL_PROFILEDIR}")

install(TARGETS tolva-duzere-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/linux/60-tolva-duzere.rules DESTINATION ${TOLVA_INSTALL_UDEVRULESDIR})
install(DIRECTORY sim/profiles/ DESTINATION ${TOLVA_INSTALL_PROFILEDIR}
        FILES_MATCHING PATTERN "*.profile")
# A Debian package carries the licence as Debian's copyright file, beside its
# changelog.
option(TOLVA_INSTALL_DEBIAN_DOCS "Install the documents of a Debian package" OFF)
if(TOLVA_INSTALL_DEBIAN_DOCS)
  set(debian ${PROJECT_SOURCE_DIR}/packaging/debian)
  configure_file(${debian}/changelog.in ${generated}/debian/changelog @ONLY)
  add_custom_command(OUTPUT ${generated}/debian/changelog.gz
                     COMMAND gzip -9 -n -f -k ${generated}/debian/changelog
                     DEPENDS ${generated}/debian/changelog VERBATIM)
  add_custom_target(tolva_debian_changelog ALL DEPENDS ${generated}/debian/changelog.gz)
  install(FILES ${debian}/copyright ${generated}/debian/changelog.gz
          DESTINATION ${TOLVA_INSTALL_DOCDIR})
else()
  install(FILES LICENSE README.md DESTINATION ${TOLVA_INSTALL_DOCDIR})
endif()

# Man pages, compressed as the manual pages of a distribution are.
set(man_pages tolva-duzere-cli.1)
if(TARGET tolva-duzere)
  list(APPEND man_pages tolva-duzere.1)
endif()
set(compressed_pages)
foreach(language IN ITEMS en ru)
  set(source_dir ${packaging}/man)
  set(destination ${CMAKE_INSTALL_MANDIR}/man1)
  if(NOT language STREQUAL en)
    set(source_dir ${packaging}/man/${language})
    set(destination ${CMAKE_INSTALL_MANDIR}/${language}/man1)
  endif()
  foreach(page IN LISTS man_pages)
    set(output ${generated}/man/${language}/${page}.gz)
    add_custom_command(OUTPUT ${output}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/man/${language}
                       COMMAND gzip -9 -n -c ${source_dir}/${page} > ${output}
                       DEPENDS ${source_dir}/${page} VERBATIM)
    list(APPEND compressed_pages ${output})
    install(FILES ${output} DESTINATION ${destination})
  endforeach()
endforeach()
add_custom_target(tolva_man_pages ALL DEPENDS ${compressed_pages})

# Completion of commands, tests, signals and installed profile names.
set(TOLVA_PROFILES_FULL_DIR "${full_profiledir}")
configure_file(${packaging}/bash-completion/tolva-duzere-cli.in
               ${generated}/bash-completion/tolva-duzere-cli @ONLY)
install(FILES ${generated}/bash-completion/tolva-duzere-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

if(TARGET tolva-duzere)
  # The window's program in a folder of its own, where its language modules
  # lie beside it, and a relative link to it on the PATH.
  install(TARGETS tolva-duzere RUNTIME DESTINATION ${TOLVA_INSTALL_PROGRAMDIR})
  if(TARGET tolva_language_modules)
    get_target_property(language_modules tolva_language_modules LANGUAGE_MODULES)
    install(FILES ${language_modules} DESTINATION ${TOLVA_INSTALL_PROGRAMDIR})
  endif()
  file(RELATIVE_PATH link_target "${full_bindir}" "${full_programdir}/tolva-duzere")
  file(MAKE_DIRECTORY ${generated}/bin)
  file(CREATE_LINK "${link_target}" ${generated}/bin/tolva-duzere SYMBOLIC)
  install(FILES ${generated}/bin/tolva-duzere DESTINATION ${CMAKE_INSTALL_BINDIR})

  set(app_id example.zelmo.TolvaDuzere)
  install(FILES ${packaging}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${packaging}/${app_id}.metainfo.xml.in ${generated}/${app_id}.metainfo.xml @ONLY)
  install(FILES ${generated}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  set(icons ${PROJECT_SOURCE_DIR}/resources/icons/app)
  install(FILES ${icons}/tolva-duzere.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size IN ITEMS 16 32 48 64 128 256)
    install(FILES ${icons}/tolva-duzere-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME tolva-duzere.png)
  endforeach()
endif()
