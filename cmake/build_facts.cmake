# The version and the build date, written into every program by the build.
#
# The version text ("FileVersion") is the project's version with a build
# number: MAJOR.MINOR.PATCH.BUILD. The build date is the day the program was
# linked, or SOURCE_DATE_EPOCH when that is set (reproducible builds), stored
# as a DOS date-time:
# - Windows: a version resource (windres) and the time-stamp field of the
#   resource directory, patched after linking (MinGW writes 0 there);
# - Linux: a record in the section ".tolva_build", added after linking.
# The programs read both back from their own file.

set(TOLVA_BUILD_NUMBER 0 CACHE STRING "The fourth part of the version (the build number)")
if(NOT TOLVA_BUILD_NUMBER MATCHES "^[0-9]+$" OR TOLVA_BUILD_NUMBER GREATER 65535)
  message(FATAL_ERROR "TOLVA_BUILD_NUMBER must be a number from 0 to 65535")
endif()
set(TOLVA_FILE_VERSION
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${TOLVA_BUILD_NUMBER}")

if(CMAKE_CROSSCOMPILING)
  # The tool runs during the build, so it is built for the build machine.
  include(ExternalProject)
  set(tolva_stamp_dir ${CMAKE_BINARY_DIR}/build-machine-tools)
  ExternalProject_Add(tolva_build_stamp_tool
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/build_stamp
    BINARY_DIR ${tolva_stamp_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=c++
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${tolva_stamp_dir}/tolva-build-stamp)
  set(TOLVA_BUILD_STAMP ${tolva_stamp_dir}/tolva-build-stamp)
  set(tolva_stamp_target tolva_build_stamp_tool)
else()
  add_subdirectory(${PROJECT_SOURCE_DIR}/tools/build_stamp ${CMAKE_BINARY_DIR}/tools/build_stamp)
  set(TOLVA_BUILD_STAMP $<TARGET_FILE:tolva-build-stamp>)
  set(tolva_stamp_target tolva-build-stamp)
endif()

if(WIN32)
  enable_language(RC)
elseif(NOT CMAKE_OBJCOPY)
  message(FATAL_ERROR "objcopy (binutils) is needed to write the build's facts into the programs")
endif()

# Writes the version and the build date into `target`; `description` names it
# in the version resource. What was written is kept beside, in
# <target>.build-facts, for tests that compare it with what the program reads.
function(tolva_add_build_facts target description)
  add_dependencies(${target} ${tolva_stamp_target})
  set(record ${CMAKE_CURRENT_BINARY_DIR}/${target}.build-facts)
  if(WIN32)
    set(TOLVA_RC_NAME ${target})
    set(TOLVA_RC_DESCRIPTION "${description}")
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/resources/version.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${TOLVA_BUILD_STAMP} pe $<TARGET_FILE:${target}> ${TOLVA_FILE_VERSION} ${record}
      VERBATIM)
  else()
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${TOLVA_BUILD_STAMP} record ${TOLVA_FILE_VERSION} ${record}
      COMMAND ${CMAKE_OBJCOPY} --add-section .tolva_build=${record}
              --set-section-flags .tolva_build=readonly $<TARGET_FILE:${target}>
      VERBATIM)
  endif()
endfunction()
