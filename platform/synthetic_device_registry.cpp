/*
 * Writes devices into a MemoryDeviceEnumeration in the registry's layout. Each add builds an
 * interface path and a device instance, and AddDeviceInterface records both the interface and its
 * device-class key. Parallel ports also get a parent key under Enum, holding their ParentIdPrefix
 * and a BasicConfigVector from EncodeIoRangeRequirements. Instances pass through PathSafeInstance
 * first, so a USB path written here keeps exactly four "#" fields.
 */
#include "platform/synthetic_device_registry.h"

#include <cstdio>

#include "platform/registry_path.h"

namespace tolva::platform {

namespace {

constexpr const char* kDeviceClassesKey = "SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\";
constexpr const char* kEnumKey = "SYSTEM\\CurrentControlSet\\Enum\\";

// Gives four lowercase hex digits, zero-padded: 0x4D8 gives "04d8", the width PrefixedHex4
// demands.
std::string Hex4(std::uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(value));
  return text;
}

}  // namespace

std::string PathSafeInstance(std::string instance) {
  for (char& c : instance) {
    // Bytes of 0x80 and above are kept, so UTF-8 in a serial number survives.
    if (c == '#' || c == '&' || c == '\\' || c == '/' || static_cast<unsigned char>(c) < 0x20) {
      c = '_';
    }
  }
  return instance.empty() ? std::string("0") : instance;
}

void AddDeviceInterface(MemoryDeviceEnumeration& model, const Guid& interfaceClass,
                        const std::string& path, const std::string& deviceInstance) {
  model.AddInterface(interfaceClass, path);
  model.SetText(kDeviceClassesKey + FormatGuid(interfaceClass) + "\\" + InterfaceKeyName(path),
                "DeviceInstance", deviceInstance);
}

std::string AddUsbDevice(MemoryDeviceEnumeration& model, const UsbDeviceFacts& facts) {
  const std::string ids = "vid_" + Hex4(facts.vendorId) + "&pid_" + Hex4(facts.productId);
  const std::string instance = PathSafeInstance(facts.instance);
  const std::string path =
      "\\\\?\\usb#" + ids + "#" + instance + "#" + LowerAscii(FormatGuid(facts.interfaceClass));
  AddDeviceInterface(model, facts.interfaceClass, path,
                     "USB\\" + UpperAscii(ids) + "\\" + instance);
  return path;
}

std::string AddParallelPort(MemoryDeviceEnumeration& model, const ParallelPortFacts& facts) {
  const std::string number = std::to_string(facts.portNumber);
  // Port 0 gives the prefix "0&parport&0" and the name LPT1. The path field becomes
  // "0&parport&0&lpt1", the device instance ends in "0&parport&0&LPT1", and the parent key is
  // ...\Enum\PARPORT\PARPORT\0.
  const std::string prefix = number + "&parport&0";
  const std::string lpt = "LPT" + std::to_string(facts.portNumber + 1);
  const std::string path = "\\\\?\\lptenum#parport#" + prefix + "&" + LowerAscii(lpt) + "#" +
                           LowerAscii(FormatGuid(facts.interfaceClass));
  AddDeviceInterface(model, facts.interfaceClass, path, "LPTENUM\\PARPORT\\" + prefix + "&" + lpt);
  const std::string parentKey = kEnumKey + std::string("PARPORT\\PARPORT\\") + number;
  model.SetText(parentKey, "ParentIdPrefix", prefix);
  model.SetValue(
      parentKey + "\\LogConf", "BasicConfigVector",
      RegistryValue{kRegResourceRequirementsList, EncodeIoRangeRequirements(facts.ioBase)});
  return path;
}

namespace {

void WriteLe32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  // Writes the least significant byte first; offset + 4 must lie within `bytes`, as every offset
  // used below does in the 72-byte buffer.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> EncodeIoRangeRequirements(std::uint32_t base, std::uint32_t length) {
  constexpr std::size_t kSize = 72;  // list header 32 + alternative header 8 + descriptor 32
  std::vector<std::uint8_t> bytes(kSize, 0);
  WriteLe32(bytes, 0, kSize);  // list size
  WriteLe32(bytes, 4, 1);      // interface type: ISA
  WriteLe32(bytes, 28, 1);     // one alternative list
  bytes[32] = 1;               // version
  bytes[34] = 1;               // revision
  WriteLe32(bytes, 36, 1);     // one descriptor
  bytes[41] = 1;               // resource type: I/O port range
  bytes[42] = 1;               // share disposition: device exclusive
  bytes[44] = 1;               // flags: I/O port
  WriteLe32(bytes, 48, length);
  WriteLe32(bytes, 52, 1);     // alignment
  WriteLe32(bytes, 56, base);  // minimum address
  // The minimum and maximum addresses take eight bytes each, at 56 and 64. Only their low four
  // bytes are written, and the rest keep the zero fill. Base 888 with the default length 8 gives
  // the range 888 to 895.
  WriteLe32(bytes, 64, base + length - 1);
  return bytes;
}

}  // namespace tolva::platform
