/*
 * Builds the port list from device-interface paths whose registry device instance carries the
 * row's VIDPID. USB paths become "USB" entries, or "USB#suffix" entries when there are several;
 * the value of each is its path. Other paths get their I/O base by matching the path's parent
 * prefix against ParentIdPrefix under the Enum tree. Such a path is kept as suffix=decimal base
 * only if that base is at least 512. GetPortList caches the built list in a shared pointer, so a
 * rebuild replaces it while holders keep their copy.
 */
#include "link/port_discovery.h"

#include <array>
#include <cstdio>

#include "link/io_resource_requirements.h"
#include "platform/registry_path.h"

namespace tolva::link {

namespace {

constexpr const char* kDeviceClassesKey = "SYSTEM\\CURRENTCONTROLSET\\CONTROL\\DEVICECLASSES\\";
constexpr const char* kEnumKey = "SYSTEM\\CurrentControlSet\\Enum";

// Always returns at least one piece: "a##b" gives "a", "", "b". At npos, the substr count runs to
// the end of the text.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find(separator, start);
    pieces.push_back(text.substr(start, at - start));
    if (at == std::string::npos) return pieces;
    start = at + 1;
  }
}

bool ContainsUsb(const std::string& text) {
  // Matching is case-insensitive, so "usb" counts too.
  return platform::UpperAscii(text).find("USB") != std::string::npos;
}

// A port's name is the part of its "name=value" entry before the first
// '=': a '=' in a device's instance (a USB serial number may hold one)
// becomes '_', so the entry splits where it was joined.
std::string PortName(std::string name) {
  for (char& c : name) {
    if (c == '=') c = '_';
  }
  return name;
}

}  // namespace

InterfacePathFields SplitInterfacePath(const std::string& path) {
  const auto fields = Split(path, '#');
  // Example: field 3 "7&1a2b&0" gives the suffix "0" and the prefix "7&1a2b".
  if (fields.size() < 3) return {};
  const std::string& field3 = fields[2];
  const auto lastAmp = field3.rfind('&');
  InterfacePathFields result;
  result.valid = true;
  result.instanceSuffix =
      platform::UpperAscii(lastAmp == std::string::npos ? field3 : field3.substr(lastAmp + 1));
  // Without '&', the prefix stays empty, and LptBaseOfInstanceKey never matches an empty prefix.
  if (lastAmp != std::string::npos) result.parentPrefix = field3.substr(0, lastAmp);
  return result;
}

std::shared_ptr<const PortList> PortDiscovery::GetPortList(bool Rebuild) {
  if (Rebuild || !list_) {
    // If Build throws, list_ stays empty and the next call tries again.
    list_.reset();
    list_ = Build();
  }
  return list_;
}

// One interface set per class serves all 256 member indices of that class;
// the raw list keeps the order of index (outer) by class row (inner).
std::vector<std::string> PortDiscovery::CollectRawPaths() {
  // Refreshed first so that the class sets reflect the devices present now.
  enumeration_.Refresh();
  std::array<std::unique_ptr<platform::DeviceInterfaceSet>, DevInterfaces.size()> sets;
  for (std::size_t row = 0; row < DevInterfaces.size(); ++row) {
    sets[row] = enumeration_.GetClassDevs(DevInterfaces[row].GUID);
  }
  std::vector<std::string> raw;
  // With rows A and B, the order is A0, B0, A1, B1, and so on.
  for (int index = 0; index < kMemberIndexCount; ++index) {
    for (std::size_t row = 0; row < DevInterfaces.size(); ++row) {
      // A class whose set could not be obtained contributes no paths.
      if (!sets[row]) continue;
      std::string path = FindInterfacePath(*sets[row], index, DevInterfaces[row]);
      if (!path.empty()) raw.push_back(std::move(path));
    }
  }
  return raw;
}

std::shared_ptr<const PortList> PortDiscovery::Build() {
  const std::vector<std::string> raw = CollectRawPaths();
  std::size_t usbCount = 0;
  // The count covers raw paths, including any that SplitInterfacePath later rejects.
  for (const auto& path : raw) usbCount += ContainsUsb(path) ? 1 : 0;

  auto list = std::make_shared<PortList>();
  for (const auto& path : raw) {
    const InterfacePathFields fields = SplitInterfacePath(path);
    if (!fields.valid) continue;
    if (ContainsUsb(path)) {
      // Equal suffixes give duplicate names, and a lookup then finds the first one.
      list->Add(usbCount <= 1 ? "USB" : "USB#" + PortName(fields.instanceSuffix), path);
      continue;
    }
    const std::uint32_t base = FindLptBase(fields.parentPrefix);
    // A base that was not found is 0, so that entry is dropped here as well.
    if (base >= kLowestLptBase) list->Add(PortName(fields.instanceSuffix), std::to_string(base));
  }
  return list;
}

std::string PortDiscovery::FindInterfacePath(platform::DeviceInterfaceSet& classSet,
                                             int MemberIndex, const TDevInterface& Row) {
  auto path = classSet.InterfacePath(MemberIndex);
  // An empty result is skipped by CollectRawPaths.
  if (!path || path->empty()) return {};
  if (!DeviceInstanceMatches(*path, platform::FormatGuid(Row.GUID), Row.VIDPID)) return {};
  return *path;
}

bool PortDiscovery::DeviceInstanceMatches(const std::string& Path, const std::string& ClassText,
                                          std::string_view VIDPID) {
  auto key = enumeration_.OpenLocalMachineKey(kDeviceClassesKey + ClassText + "\\" +
                                              platform::InterfaceKeyName(Path));
  if (!key) return false;
  const std::string instance = key->ReadText("DeviceInstance").value_or("");
  // Matches the VIDPID as a substring anywhere in the instance ID, ignoring ASCII case.
  return platform::LowerAscii(instance).find(platform::LowerAscii(std::string(VIDPID))) !=
         std::string::npos;
}

std::uint32_t PortDiscovery::FindLptBase(const std::string& ParentPrefix) {
  auto enumKey = enumeration_.OpenLocalMachineKey(kEnumKey);
  if (!enumKey) return 0;
  // The search walks every enumerator, device and instance key and stops at the first positive
  // base; keys that cannot be opened are skipped.
  for (const auto& enumerator : enumKey->SubkeyNames()) {
    auto e = enumKey->OpenSubkey(enumerator);
    if (!e) continue;
    for (const auto& device : e->SubkeyNames()) {
      auto d = e->OpenSubkey(device);
      if (!d) continue;
      for (const auto& instance : d->SubkeyNames()) {
        auto i = d->OpenSubkey(instance);
        if (!i) continue;
        if (const std::uint32_t base = LptBaseOfInstanceKey(*i, ParentPrefix); base > 0) {
          return base;
        }
      }
    }
  }
  return 0;
}

std::uint32_t PortDiscovery::LptBaseOfInstanceKey(platform::RegistryKey& instanceKey,
                                                  const std::string& parentPrefix) {
  const std::string prefix = instanceKey.ReadText("ParentIdPrefix").value_or("");
  if (prefix.empty() || prefix != parentPrefix) return 0;
  auto logConf = instanceKey.OpenSubkey("LogConf");
  if (!logConf) return 0;
  auto vector = logConf->ReadValue("BasicConfigVector");
  // Values of any other registry type are rejected before parsing.
  if (!vector || vector->type != platform::kRegResourceRequirementsList) return 0;
  // A missing or unsuitable first descriptor gives 0.
  return FirstIoRangeBase(vector->bytes).value_or(0);
}

}  // namespace tolva::link
