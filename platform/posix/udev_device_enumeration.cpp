// Boards and parallel ports as udev and the parport driver see them,
// presented in the device-registry shape (see synthetic_device_registry.h).

#include <libudev.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory_device_enumeration.h"
#include "platform/synthetic_device_registry.h"
#include "platform/sysfs_attribute_text.h"
#include "platform/system_device_enumeration.h"

namespace tolva::platform {

namespace {

// A missing attribute reads as an empty view rather than null, so the helpers below need no null
// check.
std::string_view AttributeText(udev_device* device, const char* name) {
  const char* text = udev_device_get_sysattr_value(device, name);
  return text != nullptr ? text : std::string_view();
}

std::optional<std::uint16_t> HexAttribute(udev_device* device, const char* name) {
  return UsbIdFromAttribute(AttributeText(device, name));
}

std::string Attribute(udev_device* device, const char* name) {
  return TextFromAttribute(AttributeText(device, name));
}

// The first number of /proc/sys/dev/parport/parportN/base-addr, which holds
// two numbers on one short line.
std::optional<std::uint32_t> ParportBase(const std::string& sysname) {
  std::ifstream file("/proc/sys/dev/parport/" + sysname + "/base-addr");
  std::string text(64, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // gcount gives the bytes actually read, up to 64 and possibly none when the file is missing, and
  // the buffer is cut to them before ParportBaseFromText parses it.
  text.resize(static_cast<std::size_t>(file.gcount()));
  return ParportBaseFromText(text);
}

// Each device is unreferenced as soon as `visit` returns, so `visit` must not keep the pointer; a
// failed enumeration visits nothing.
template <typename Visit>
void ForEachDevice(udev* context, const char* subsystem, Visit visit) {
  udev_enumerate* enumerate = udev_enumerate_new(context);
  if (enumerate == nullptr) return;
  udev_enumerate_add_match_subsystem(enumerate, subsystem);
  udev_enumerate_scan_devices(enumerate);
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
    udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
    if (device == nullptr) continue;
    visit(device);
    udev_device_unref(device);
  }
  udev_enumerate_unref(enumerate);
}

class UdevDeviceEnumeration final : public DeviceEnumeration {
 public:
  explicit UdevDeviceEnumeration(const BoardDeviceClasses& classes) : classes_(classes) {}

  void Refresh() override {
    // The model is reset first, so a refresh that cannot open udev leaves no devices rather than
    // those of the last refresh.
    model_ = MemoryDeviceEnumeration();
    udev* context = udev_new();
    if (context == nullptr) return;
    std::vector<FoundBoard> boards;
    // Boards are all gathered before any is added, because AddBoards needs the whole list to find
    // shared serial numbers.
    ForEachDevice(context, "usb", [&](udev_device* device) { FindBoard(device, boards); });
    AddBoards(boards);
    ForEachDevice(context, "parport", [&](udev_device* device) { AddIfParallelPort(device); });
    udev_unref(context);
  }

  // Both queries answer from the model built by the last Refresh, not from udev directly.
  std::unique_ptr<DeviceInterfaceSet> GetClassDevs(const Guid& interfaceClass) override {
    return model_.GetClassDevs(interfaceClass);
  }
  std::unique_ptr<RegistryKey> OpenLocalMachineKey(const std::string& path) override {
    return model_.OpenLocalMachineKey(path);
  }

 private:
  struct FoundBoard {
    UsbDeviceFacts facts;  // its instance still the serial number, empty when it has none
    std::string sysname;   // its place on the bus
  };

  // Only whole USB devices, not their interfaces, with the configured product id qualify; the
  // first entry of classes_.usb with a matching vendor id gives the interface class, and an
  // unlisted vendor is skipped.
  void FindBoard(udev_device* device, std::vector<FoundBoard>& boards) const {
    const char* type = udev_device_get_devtype(device);
    if (type == nullptr || std::string(type) != "usb_device") return;
    const auto vendor = HexAttribute(device, "idVendor");
    const auto product = HexAttribute(device, "idProduct");
    if (!vendor || !product || *product != classes_.productId) return;
    for (const auto& [vendorId, interfaceClass] : classes_.usb) {
      if (vendorId != *vendor) continue;
      boards.push_back({{interfaceClass, *vendor, *product, Attribute(device, "serial")},
                        udev_device_get_sysname(device)});
      return;
    }
  }

  // A board is known by its serial number; by its place when it has none,
  // or when another board of the same kind has the same one, so that every
  // board has a path of its own.
  void AddBoards(const std::vector<FoundBoard>& boards) {
    for (const FoundBoard& board : boards) {
      UsbDeviceFacts facts = board.facts;
      // The count includes the board itself, so a value above 1 means a duplicate.
      const auto sameSerial = std::count_if(boards.begin(), boards.end(), [&](const FoundBoard& b) {
        return b.facts.vendorId == facts.vendorId && b.facts.productId == facts.productId &&
               b.facts.instance == facts.instance;
      });
      // E.g. two boards of the same ids both with serial "A1" become "1-2" and "1-3" by their
      // places on the bus; both are renamed, not only the second.
      if (facts.instance.empty() || sameSerial > 1) facts.instance = board.sysname;
      AddUsbDevice(model_, facts);
    }
  }

  void AddIfParallelPort(udev_device* device) {
    const std::string sysname = udev_device_get_sysname(device);
    // Devices whose name ParportNumberFromName rejects, or whose base address cannot be read, are
    // dropped without a trace.
    const auto number = ParportNumberFromName(sysname);
    if (!number) return;
    const auto base = ParportBase(sysname);
    if (!base) return;
    AddParallelPort(model_, {classes_.parallelPort, *number, *base});
  }

  // Held by value, so the caller's classes need not outlive the enumeration.
  BoardDeviceClasses classes_;
  MemoryDeviceEnumeration model_;
};

}  // namespace

// No devices are read until Refresh is called on the returned object.
std::unique_ptr<DeviceEnumeration> CreateSystemDeviceEnumeration(
    const BoardDeviceClasses& classes) {
  return std::make_unique<UdevDeviceEnumeration>(classes);
}

}  // namespace tolva::platform
