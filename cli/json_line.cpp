/*
 * Builds flat JSON objects from text fields, names identification result codes, and prints one
 * object per flushed line.
 */
#include "cli/json_line.h"

#include <cstdio>

#include "protocol/text_escape.h"

namespace tolva::cli {

std::string JsonObject(std::initializer_list<std::pair<const char*, std::string>> fields) {
  std::string json = "{";
  for (const auto& [name, value] : fields) {
    // A size above one means a field is already in, so commas go only between fields; no fields
    // give "{}".
    if (json.size() > 1) json += ",";
    json += protocol::JsonQuoted(name) + ":" + protocol::JsonQuoted(value);
  }
  return json + "}";
}

const char* ResultName(int code) {
  switch (code) {
    case 0:
      // Codes 0 to 4 map to the names below; any other value, e.g. 5 or -1, gives "unknown".
      return "no_link";
    case 1:
      return "foreign_signature";
    case 2:
      return "bad_status";
    case 3:
      return "wrong_notice";
    case 4:
      return "identified";
    default:
      return "unknown";
  }
}

void PrintJsonLine(const std::string& object) {
  std::printf("%s\n", object.c_str());
  // Flushed on each line so a script reading through a pipe sees every object at once.
  std::fflush(stdout);
}

}  // namespace tolva::cli
