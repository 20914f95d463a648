#pragma once

// Output for scripts that test many boards: with --json every line the
// command-line companion prints is one JSON object with named fields.

#include <initializer_list>
#include <string>
#include <utility>

namespace tolva::cli {

// {"name":"value",...} from text fields, in the order given.
std::string JsonObject(std::initializer_list<std::pair<const char*, std::string>> fields);

// The name of an identification result: identified, no_link, ...
const char* ResultName(int code);

// Prints one object as a line on standard output and flushes it.
void PrintJsonLine(const std::string& object);

}  // namespace tolva::cli
