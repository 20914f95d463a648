#include "platform/posix/libusb_win_usb_driver.h"

#include <libusb.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace tolva::platform {

namespace {

constexpr int kInterface = 0;
constexpr std::uint8_t kDirectionIn = 0x80;
constexpr std::uint8_t kStandardDeviceIn = 0x80;  // request type of GET_DESCRIPTOR
constexpr std::uint8_t kGetDescriptor = 6;
// A descriptor answer takes microseconds; the bound only keeps a board that
// does not answer on its control pipe from holding the program.
constexpr unsigned kDescriptorTimeoutMs = 1000;
// The deepest a device can sit below its root hub.
constexpr int kMaxPortDepth = 7;

// The serial number as the kernel reports it in sysfs, which is where the
// enumeration read it; empty when the device has none.
std::string KernelSerialNumber(const std::string& placeName) {
  std::ifstream file("/sys/bus/usb/devices/" + placeName + "/serial", std::ios::binary);
  std::string serial{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // The line end that sysfs adds is dropped, as udev drops it.
  while (!serial.empty() && (serial.back() == '\n' || serial.back() == '\r')) serial.pop_back();
  return serial;
}

std::string PlaceName(libusb_device* device) {
  std::array<std::uint8_t, kMaxPortDepth> ports{};
  const int depth = libusb_get_port_numbers(device, ports.data(), static_cast<int>(ports.size()));
  const std::size_t used = depth > 0 ? static_cast<std::size_t>(depth) : 0;
  return UsbPlaceName(libusb_get_bus_number(device), std::span(ports.data(), used));
}

}  // namespace

OpenRefusal RefusalOfLibusbError(int error) {
  switch (error) {
    case LIBUSB_ERROR_ACCESS:  // EACCES or EPERM from the device node
      return OpenRefusal::kNoPermission;
    case LIBUSB_ERROR_BUSY:  // the interface is claimed by another program
      return OpenRefusal::kBusy;
    case LIBUSB_ERROR_NO_DEVICE:
    case LIBUSB_ERROR_NOT_FOUND:
      return OpenRefusal::kNotFound;
    default:
      return OpenRefusal::kNone;
  }
}

LibusbWinUsbDriver::~LibusbWinUsbDriver() {
  Unbind();
}

bool LibusbWinUsbDriver::Bind() {
  Unbind();
  if (libusb_init(&context_) != 0) {
    context_ = nullptr;
    return false;
  }
  return true;
}

void LibusbWinUsbDriver::Unbind() {
  CloseDevice();
  if (context_ == nullptr) return;
  libusb_exit(context_);
  context_ = nullptr;
}

bool LibusbWinUsbDriver::Matches(libusb_device* device, const UsbDevicePath& target) const {
  libusb_device_descriptor descriptor{};
  if (libusb_get_device_descriptor(device, &descriptor) != 0) return false;
  if (descriptor.idVendor != target.vendorId || descriptor.idProduct != target.productId)
    return false;
  const std::string place = PlaceName(device);
  // The enumeration names a board by its place when another one shares its serial number.
  return UsbInstanceName(KernelSerialNumber(place), place) == target.instance ||
         UsbInstanceName("", place) == target.instance;
}

bool LibusbWinUsbDriver::OpenDevice(const std::string& path) {
  CloseDevice();
  refusal_ = OpenRefusal::kNone;
  const auto target = WinUsbDeviceOf(path);
  if (context_ == nullptr || !target) return false;
  libusb_device** devices = nullptr;
  const ssize_t count = libusb_get_device_list(context_, &devices);
  refusal_ = OpenRefusal::kNotFound;  // unless the device is among them
  for (ssize_t i = 0; i < count; ++i) {
    if (!Matches(devices[i], *target)) continue;
    // The instance names one device: when that one does not open, none does.
    libusb_device_handle* handle = nullptr;
    const int result = libusb_open(devices[i], &handle);
    refusal_ = result == 0 ? OpenRefusal::kNone : RefusalOfLibusbError(result);
    if (result == 0) handle_ = handle;
    break;
  }
  if (count < 0) refusal_ = OpenRefusal::kNone;
  if (count >= 0) libusb_free_device_list(devices, 1);
  return handle_ != nullptr;
}

void LibusbWinUsbDriver::CloseDevice() {
  Free();
  if (handle_ == nullptr) return;
  libusb_close(handle_);
  handle_ = nullptr;
}

bool LibusbWinUsbDriver::Initialize() {
  Free();
  if (handle_ == nullptr) return false;
  // Where the system cannot detach kernel drivers, the claim itself decides.
  libusb_set_auto_detach_kernel_driver(handle_, 1);
  if (const int result = libusb_claim_interface(handle_, kInterface); result != 0) {
    refusal_ = RefusalOfLibusbError(result);
    return false;
  }
  claimed_ = true;

  libusb_config_descriptor* config = nullptr;
  if (libusb_get_active_config_descriptor(libusb_get_device(handle_), &config) != 0) {
    Free();
    return false;
  }
  for (int i = 0; i < config->bNumInterfaces; ++i) {
    const libusb_interface& alternatives = config->interface[i];
    if (alternatives.num_altsetting < 1) continue;
    const libusb_interface_descriptor& setting = alternatives.altsetting[0];
    if (setting.bInterfaceNumber != kInterface) continue;
    for (int e = 0; e < setting.bNumEndpoints; ++e) {
      const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
      const auto type = endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK;
      if (type == LIBUSB_ENDPOINT_TRANSFER_TYPE_BULK) {
        pipes_.push_back({endpoint.bEndpointAddress, PipeKind::kBulk});
      } else if (type == LIBUSB_ENDPOINT_TRANSFER_TYPE_INTERRUPT) {
        pipes_.push_back({endpoint.bEndpointAddress, PipeKind::kInterrupt});
      }
    }
  }
  libusb_free_config_descriptor(config);
  return true;
}

void LibusbWinUsbDriver::Free() {
  transfers_.EndAll();
  pipes_.clear();
  if (!claimed_) return;
  libusb_release_interface(handle_, kInterface);  // gives the interface back to its kernel driver
  claimed_ = false;
}

bool LibusbWinUsbDriver::GetDescriptor(std::uint8_t type, std::uint8_t index,
                                       std::uint16_t language, std::span<std::uint8_t> buffer,
                                       std::uint32_t& length) {
  length = 0;
  if (handle_ == nullptr) return false;
  const auto requested = static_cast<std::uint16_t>(std::min<std::size_t>(buffer.size(), 0xFFFF));
  const int result = libusb_control_transfer(
      handle_, kStandardDeviceIn, kGetDescriptor, static_cast<std::uint16_t>((type << 8) | index),
      language, buffer.data(), requested, kDescriptorTimeoutMs);
  if (result < 0) return false;
  length = static_cast<std::uint32_t>(std::min<int>(result, requested));
  return true;
}

TransferStart LibusbWinUsbDriver::ReadPipe(std::uint8_t pipe, std::uint8_t* buffer,
                                           std::uint32_t count) {
  if ((pipe & kDirectionIn) == 0 || buffer == nullptr) return {};
  return StartTransfer(pipe, buffer, nullptr, count);
}

TransferStart LibusbWinUsbDriver::WritePipe(std::uint8_t pipe, const std::uint8_t* buffer,
                                            std::uint32_t count) {
  if ((pipe & kDirectionIn) != 0 || buffer == nullptr) return {};
  return StartTransfer(pipe, nullptr, buffer, count);
}

TransferStart LibusbWinUsbDriver::StartTransfer(std::uint8_t pipe, std::uint8_t* readTarget,
                                                const std::uint8_t* writeSource,
                                                std::uint32_t count) {
  const auto found = std::find_if(pipes_.begin(), pipes_.end(),
                                  [pipe](const Pipe& p) { return p.address == pipe; });
  // A pipe that the interface does not have is refused, as an invalid pipe is.
  if (!claimed_ || found == pipes_.end()) return {};
  if (count == 0) return {TransferStatus::kDone, 0, nullptr};  // nothing to move
  return transfers_.Start(context_, handle_, pipe, found->kind, readTarget, writeSource, count);
}

}  // namespace tolva::platform
