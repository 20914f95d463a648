# Language modules: a translation catalogue (.ts) compiled with lrelease and
# packed with rcc into a Qt binary resource file, with optional pictures that
# replace built-in ones under the same resource names.
#
#   tolva_language_module(TARGET target CATALOGUE file.ts OUTPUT module-file
#                         [FILES resource-name=source-file ...])

find_program(TOLVA_LRELEASE NAMES lrelease lrelease-qt6 lrelease-qt5
             HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin /usr/lib/qt5/bin
             REQUIRED)
find_program(TOLVA_LUPDATE NAMES lupdate lupdate-qt6 lupdate-qt5
             HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin /usr/lib/qt5/bin)
if(TARGET Qt6::rcc)
  set(TOLVA_RCC Qt6::rcc)
else()
  set(TOLVA_RCC Qt5::rcc)
endif()

function(tolva_language_module)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;CATALOGUE;OUTPUT" "FILES")
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${arg_TARGET})
  set(qm ${work}/tolva-duzere.qm)
  set(entries "    <file>tolva-duzere.qm</file>\n")
  set(sources)
  foreach(file IN LISTS arg_FILES)
    string(REPLACE "=" ";" pair "${file}")
    list(GET pair 0 name)
    list(GET pair 1 source)
    string(APPEND entries "    <file alias=\"${name}\">${source}</file>\n")
    list(APPEND sources ${source})
  endforeach()
  file(GENERATE OUTPUT ${work}/module.qrc CONTENT
       "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n${entries}  </qresource>\n</RCC>\n")
  add_custom_command(OUTPUT ${qm}
    COMMAND ${TOLVA_LRELEASE} -silent ${arg_CATALOGUE} -qm ${qm}
    DEPENDS ${arg_CATALOGUE} VERBATIM)
  add_custom_command(OUTPUT ${arg_OUTPUT}
    COMMAND ${TOLVA_RCC} --binary ${work}/module.qrc -o ${arg_OUTPUT}
    DEPENDS ${qm} ${work}/module.qrc ${sources} VERBATIM)
  add_custom_target(${arg_TARGET} ALL DEPENDS ${arg_OUTPUT})
endfunction()
