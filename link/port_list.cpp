/*
 * Stores each entry as one joined "name=value" string. Name and Value split it again at the first
 * '=', so a value may contain '=' but a name may not.
 */
#include "link/port_list.h"

#include "platform/registry_path.h"

namespace tolva::link {

void PortList::Add(const std::string& name, const std::string& value) {
  lines_.push_back(name + "=" + value);
}

std::string PortList::Name(std::size_t index) const {
  const std::string& line = Text(index);
  // A line without '=' is all name.
  return line.substr(0, line.find('='));
}

std::string PortList::Value(std::size_t index) const {
  const std::string& line = Text(index);
  const auto equals = line.find('=');
  // A line without '=' has an empty value.
  return equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

std::optional<std::size_t> PortList::IndexOfName(const std::string& name) const {
  const std::string wanted = platform::UpperAscii(name);
  // A linear scan, so the first of any duplicate names wins.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (platform::UpperAscii(Name(i)) == wanted) return i;
  }
  return std::nullopt;
}

}  // namespace tolva::link
