# Reading JSON (earlier reports to compare with) with Debian's header-only
# nlohmann-json3-dev. A cross build finds no packages of the build machine,
# so it reaches the same headers through a folder of its own that holds
# nothing else: the build machine's /usr/include must not shadow MinGW's.
add_library(tolva_json INTERFACE)
if(CMAKE_CROSSCOMPILING)
  find_path(TOLVA_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(json_headers "${CMAKE_BINARY_DIR}/json-headers")
  file(MAKE_DIRECTORY "${json_headers}")
  file(CREATE_LINK "${TOLVA_JSON_HEADERS}/nlohmann" "${json_headers}/nlohmann" SYMBOLIC)
  target_include_directories(tolva_json SYSTEM INTERFACE "${json_headers}")
else()
  find_package(nlohmann_json 3.10 CONFIG REQUIRED)
  target_link_libraries(tolva_json INTERFACE nlohmann_json::nlohmann_json)
endif()
