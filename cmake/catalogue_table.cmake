# Writes the translations of one context of a Qt translation catalogue (.ts)
# as a C++ table, for a program without Qt that speaks the catalogue's
# language: the command line's report is English through the same
# catalogue the window's English module is made from.
#
#   cmake -DCATALOGUE=file.ts -DCONTEXT=name -DVARIABLE=name -DOUTPUT=file.cpp
#         -P catalogue_table.cmake
file(READ "${CATALOGUE}" text)
string(FIND "${text}" "<name>${CONTEXT}</name>" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${CATALOGUE} has no context ${CONTEXT}")
endif()
string(SUBSTRING "${text}" ${start} -1 text)
string(FIND "${text}" "</context>" end)
string(SUBSTRING "${text}" 0 ${end} text)
# CMake lists are separated by ";", which the texts hold: it is set aside.
string(REPLACE ";" "@SEMICOLON@" text "${text}")
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation>[^<]*</translation>"
       messages "${text}")

function(unescape out value)
  string(REPLACE "@SEMICOLON@" ";" value "${value}")
  foreach(pair IN ITEMS "&lt@SEMICOLON@|<" "&gt@SEMICOLON@|>" "&quot@SEMICOLON@|\""
                        "&apos@SEMICOLON@|'" "&amp@SEMICOLON@|&")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 entity)
    list(GET pair 1 character)
    string(REPLACE "@SEMICOLON@" ";" entity "${entity}")
    string(REPLACE "${entity}" "${character}" value "${value}")
  endforeach()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

set(rows "")
foreach(message IN LISTS messages)
  string(REGEX REPLACE "^<source>([^<]*)</source>.*$" "\\1" source "${message}")
  string(REGEX REPLACE "^.*<translation>([^<]*)</translation>$" "\\1" translation "${message}")
  unescape(source "${source}")
  unescape(translation "${translation}")
  string(APPEND rows "    {R\"tolva(${source})tolva\", R\"tolva(${translation})tolva\"},\n")
endforeach()
file(WRITE "${OUTPUT}.new"
     "// Made by cmake/catalogue_table.cmake from ${CATALOGUE}, context ${CONTEXT}.\n"
     "#include \"protocol/catalogue_translator.h\"\n\n"
     "namespace tolva {\n\n"
     "extern const protocol::CatalogueEntry ${VARIABLE}[];\n"
     "extern const std::size_t ${VARIABLE}Count;\n\n"
     "const protocol::CatalogueEntry ${VARIABLE}[] = {\n${rows}};\n"
     "const std::size_t ${VARIABLE}Count = sizeof ${VARIABLE} / sizeof ${VARIABLE}[0];\n\n"
     "}  // namespace tolva\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
