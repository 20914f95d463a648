/*
 * String helpers for registry key paths: splitting on backslashes, and ASCII-only case folding
 * that leaves bytes of 0x80 and above unchanged, so UTF-8 text stays intact.
 */
#include "platform/registry_path.h"

#include <algorithm>

namespace tolva::platform {

std::vector<std::string> SplitRegistryPath(const std::string& path) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : path) {
    if (c == '\\') {
      // Runs of backslashes and a leading or trailing one add no empty piece, so "\A\\B\" gives A
      // and B.
      if (!piece.empty()) pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

std::string UpperAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
  return text;
}

std::string LowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
  return text;
}

std::string InterfaceKeyName(std::string path) {
  for (std::size_t at : {0u, 1u, 3u}) {
    // In a path shorter than four characters, only the positions it holds are replaced.
    if (at < path.size()) path[at] = '#';
  }
  return path;
}

}  // namespace tolva::platform
