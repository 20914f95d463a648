/*
 * Maps a registry-style key to an INI file below the user's configuration folder and reads one
 * value from it. ReadValue builds the path with SettingsFileOfKey, creates missing folders and an
 * empty file, then reads the whole file. It hands the text to FindIniValue, which scans it line by
 * line and keeps the last matching name=value line in the wanted group. Any failure along the way
 * yields a default StoredValue.
 */
#include "platform/posix/ini_settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/registry_path.h"

namespace tolva::platform {

namespace {

// Strips spaces, tabs and carriage returns from both ends; all-blank text gives an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  return LowerAscii(std::string(a)) == LowerAscii(std::string(b));
}

// Creates every missing folder of `path` (an absolute path), private to the user.
bool MakeFolders(const std::string& path) {
  // Starts at the second character so the root is not made; for /a/b it makes /a, then /a/b on the
  // last pass, where the slash is npos and substr takes the whole path.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

// Quotes are taken off before any @ check, so a quoted "@x" stays the text @x; unquoted, @@x gives
// @x.
StoredValue ValueOf(std::string_view raw) {
  if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') {
    return {StoredValue::Type::kText, std::string(raw.substr(1, raw.size() - 2))};
  }
  if (raw.starts_with("@@")) return {StoredValue::Type::kText, std::string(raw.substr(1))};
  if (raw.starts_with("@") && raw.find('(') != std::string_view::npos && raw.ends_with(")")) {
    return {StoredValue::Type::kOther, {}};
  }
  return {StoredValue::Type::kText, std::string(raw)};
}

}  // namespace

std::string UserConfigFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config";
  return {};
}

std::string SettingsFileOfKey(const std::string& configFolder, std::string_view key) {
  std::vector<std::string> pieces = SplitRegistryPath(std::string(key));
  // A leading Software, in any letter case, is dropped, so Software\A\B becomes A/B.conf.
  if (!pieces.empty() && SameName(pieces.front(), "Software")) pieces.erase(pieces.begin());
  if (configFolder.empty() || pieces.empty()) return {};
  std::string path = configFolder;
  for (const std::string& piece : pieces) {
    // A piece that would leave the folder or add a level is refused, and the key then names no
    // file.
    if (piece == "." || piece == ".." || piece.find('/') != std::string::npos) return {};
    path += '/' + piece;
  }
  return path + ".conf";
}

StoredValue FindIniValue(std::string_view text, std::string_view group, std::string_view name) {
  StoredValue found;
  bool inGroup = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline is still read.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // A header not closed by ']' also leaves the group, so lines after it are skipped until a
      // matching header.
      inGroup = line.back() == ']' && SameName(Trim(line.substr(1, line.size() - 2)), group);
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inGroup || equals == std::string_view::npos) continue;
    if (SameName(Trim(line.substr(0, equals)), name))
      found = ValueOf(Trim(line.substr(equals + 1)));
  }
  return found;
}

StoredValue IniSettingsStore::ReadValue(std::string_view key, std::string_view subkey,
                                        std::string_view name) {
  const std::string file = SettingsFileOfKey(configFolder_, key);
  if (file.empty()) return {};
  if (!MakeFolders(file.substr(0, file.rfind('/')))) return {};
  // Opened for reading, created empty when missing; never written.
  const int created = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  if (created < 0) return {};
  ::close(created);
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return {};
  const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  return FindIniValue(text, subkey, name);
}

}  // namespace tolva::platform
