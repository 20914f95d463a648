/*
 * Serves a device enumeration from tables the caller fills: a list of interface-class entries with
 * their paths, and a registry tree of Keys rooted at root_. Key and value lookups upper-case each
 * name with UpperAscii, so they match regardless of case, while subkeyOrder keeps each key's name
 * as first written for listing. GetClassDevs hands out a copy of a class's paths and counts each
 * request. OpenLocalMachineKey wraps the found Key in a view that refers to it, so the views must
 * not outlive this enumeration; std::map keeps a node's address when other keys are added, so
 * later writes leave open views valid.
 */
#include "platform/memory_device_enumeration.h"

#include <algorithm>
#include <utility>

#include "platform/registry_path.h"

namespace tolva::platform {

namespace {

// Sets hold a copy of the paths so that later changes do not show through,
// as a set requested from the system is a snapshot too.
class MemoryInterfaceSet final : public DeviceInterfaceSet {
 public:
  explicit MemoryInterfaceSet(std::vector<std::string> paths) : paths_(std::move(paths)) {}
  // Indices outside 0..size-1 give nothing, which callers read as the end of the set: with two
  // paths, index 2 yields nullopt.
  std::optional<std::string> InterfacePath(int memberIndex) override {
    if (memberIndex < 0 || static_cast<std::size_t>(memberIndex) >= paths_.size()) {
      return std::nullopt;
    }
    return paths_[static_cast<std::size_t>(memberIndex)];
  }

 private:
  std::vector<std::string> paths_;
};

// Walks down one path piece at a time, matching upper-cased names, and gives nullptr as soon as a
// piece is absent; if the split yields no pieces, `from` itself is returned.
const MemoryDeviceEnumeration::Key* FindKey(const MemoryDeviceEnumeration::Key& from,
                                            const std::string& path) {
  const MemoryDeviceEnumeration::Key* key = &from;
  for (const std::string& piece : SplitRegistryPath(path)) {
    auto it = key->subkeys.find(UpperAscii(piece));
    if (it == key->subkeys.end()) return nullptr;
    key = &it->second;
  }
  return key;
}

class MemoryRegistryKey final : public RegistryKey {
 public:
  explicit MemoryRegistryKey(const MemoryDeviceEnumeration::Key& key) : key_(key) {}

  // CreateKey adds a name here only when the key is new, so writing "Enum" and then "ENUM" lists
  // one key named "Enum".
  std::vector<std::string> SubkeyNames() override { return key_.subkeyOrder; }

  std::unique_ptr<RegistryKey> OpenSubkey(const std::string& name) override {
    // FindKey splits the name, so a name with backslashes opens a deeper key.
    const auto* sub = FindKey(key_, name);
    if (sub == nullptr) return nullptr;
    return std::make_unique<MemoryRegistryKey>(*sub);
  }

  std::optional<std::string> ReadText(const std::string& name) override {
    auto value = ReadValue(name);
    // Only REG_SZ values count as text; the bytes are taken as they stand, and SetText stores no
    // terminating zero, so its text reads back unchanged.
    if (!value || value->type != kRegSz) return std::nullopt;
    return std::string(value->bytes.begin(), value->bytes.end());
  }

  std::optional<RegistryValue> ReadValue(const std::string& name) override {
    auto it = key_.values.find(UpperAscii(name));
    if (it == key_.values.end()) return std::nullopt;
    return it->second;
  }

 private:
  const MemoryDeviceEnumeration::Key& key_;
};

}  // namespace

// Adds an empty, valid entry on first use, so AddInterface and MarkClassInvalid work in either
// order; the reference is used at once, before any later push_back could move the vector.
MemoryDeviceEnumeration::ClassEntry& MemoryDeviceEnumeration::ClassOf(const Guid& interfaceClass) {
  auto it = std::find_if(classes_.begin(), classes_.end(),
                         [&](const ClassEntry& entry) { return entry.guid == interfaceClass; });
  if (it != classes_.end()) return *it;
  classes_.push_back(ClassEntry{interfaceClass, false, {}});
  return classes_.back();
}

void MemoryDeviceEnumeration::AddInterface(const Guid& interfaceClass, const std::string& path) {
  ClassOf(interfaceClass).paths.push_back(path);
}

void MemoryDeviceEnumeration::MarkClassInvalid(const Guid& interfaceClass) {
  // Paths added before or after stay stored but are no longer handed out.
  ClassOf(interfaceClass).invalid = true;
}

MemoryDeviceEnumeration::Key& MemoryDeviceEnumeration::CreateKey(const std::string& path) {
  Key* key = &root_;
  for (const std::string& piece : SplitRegistryPath(path)) {
    // try_emplace leaves an existing key and its contents untouched.
    auto [it, added] = key->subkeys.try_emplace(UpperAscii(piece));
    if (added) key->subkeyOrder.push_back(piece);
    key = &it->second;
  }
  return *key;
}

void MemoryDeviceEnumeration::SetText(const std::string& keyPath, const std::string& name,
                                      const std::string& text) {
  SetValue(keyPath, name, RegistryValue{kRegSz, {text.begin(), text.end()}});
}

void MemoryDeviceEnumeration::SetValue(const std::string& keyPath, const std::string& name,
                                       RegistryValue value) {
  // A later value whose name differs only in case replaces this one.
  CreateKey(keyPath).values[UpperAscii(name)] = std::move(value);
}

std::unique_ptr<DeviceInterfaceSet> MemoryDeviceEnumeration::GetClassDevs(
    const Guid& interfaceClass) {
  // Counted even when the class is unknown or invalid.
  ++classDevsRequests_;
  auto it = std::find_if(classes_.begin(), classes_.end(),
                         [&](const ClassEntry& entry) { return entry.guid == interfaceClass; });
  // An unknown class enumerates as an empty set; only a class marked invalid gives nullptr.
  if (it == classes_.end()) return std::make_unique<MemoryInterfaceSet>(std::vector<std::string>{});
  if (it->invalid) return nullptr;
  return std::make_unique<MemoryInterfaceSet>(it->paths);
}

std::unique_ptr<RegistryKey> MemoryDeviceEnumeration::OpenLocalMachineKey(const std::string& path) {
  const Key* key = FindKey(root_, path);
  if (key == nullptr) return nullptr;
  return std::make_unique<MemoryRegistryKey>(*key);
}

}  // namespace tolva::platform
