/*
 * Every call fails or does nothing: opens return false, transfers an empty TransferStart and
 * DeviceControl no bytes.
 */
#include "platform/posix/no_endpoint_files.h"

namespace tolva::platform {

bool NoEndpointFiles::OpenReadFile(const std::string&) {
  return false;
}

bool NoEndpointFiles::OpenWriteFile(const std::string&) {
  return false;
}

void NoEndpointFiles::CloseReadFile() {}

void NoEndpointFiles::CloseWriteFile() {}

std::uint32_t NoEndpointFiles::DeviceControl(const std::string&, std::uint32_t,
                                             std::span<const std::uint8_t>,
                                             std::span<std::uint8_t>) {
  return 0;  // the device path does not open: no output bytes
}

TransferStart NoEndpointFiles::Read(std::uint8_t*, std::uint32_t) {
  // The value-initialized TransferStart is the same answer the libusb driver gives for a pipe it
  // refuses.
  return {};
}

TransferStart NoEndpointFiles::Write(const std::uint8_t*, std::uint32_t) {
  return {};
}

}  // namespace tolva::platform
