#pragma once

// The discovered ports: ordered "name=value" lines, in the order found,
// looked up by name ignoring letter case. Duplicate names are possible;
// a lookup finds the first.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tolva::link {

class PortList {
 public:
  void Add(const std::string& name, const std::string& value);

  std::size_t Count() const { return lines_.size(); }
  bool Empty() const { return lines_.empty(); }
  // The whole line, "name=value".
  const std::string& Text(std::size_t index) const { return lines_.at(index); }
  std::string Name(std::size_t index) const;
  std::string Value(std::size_t index) const;
  // Index of the first entry with this name (ASCII case ignored).
  std::optional<std::size_t> IndexOfName(const std::string& name) const;

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace tolva::link
