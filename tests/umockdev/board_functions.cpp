/*
 * Connects the virtual board's firmware to emulated USB pipes. TolvaPipes passes bulk bytes
 * through unchanged and declines every vendor request; FtdiPipes acknowledges vendor requests and
 * wraps each bulk-in answer in 64-byte packets led by the two modem-status bytes.
 */
#include "board_functions.h"

#include <algorithm>

namespace tolva::testing {

namespace {

constexpr std::uint8_t kDirectionIn = 0x80;
constexpr std::size_t kPacket = 64;
constexpr std::size_t kStatusBytes = 2;

}  // namespace

std::optional<std::vector<std::uint8_t>> TolvaPipes::VendorRequest(const SetupPacket&) {
  return std::nullopt;
}

void TolvaPipes::BulkOut(std::span<const std::uint8_t> bytes) {
  board_.Receive(bytes);
}

std::optional<std::vector<std::uint8_t>> TolvaPipes::BulkIn(std::size_t capacity) {
  // With nothing waiting there is no answer at all; otherwise the buffer is cut down to the count
  // that Send filled.
  if (board_.Waiting() == 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(capacity);
  bytes.resize(board_.Send(bytes));
  return bytes;
}

std::optional<std::vector<std::uint8_t>> FtdiPipes::VendorRequest(const SetupPacket& setup) {
  // Requests that read (latency, modem status, EEPROM words) are answered with zeros.
  if ((setup.requestType & kDirectionIn) != 0) return std::vector<std::uint8_t>(setup.length, 0);
  return std::vector<std::uint8_t>{};
}

void FtdiPipes::BulkOut(std::span<const std::uint8_t> bytes) {
  board_.Receive(bytes);
}

std::optional<std::vector<std::uint8_t>> FtdiPipes::BulkIn(std::size_t capacity) {
  std::vector<std::uint8_t> bytes;
  // Even an idle board yields one status pair. With 100 bytes waiting and capacity 128: 2+62, then
  // 2+38, so 104 bytes.
  do {
    // Stops once there is no room for another status pair, even if bytes still wait.
    if (capacity - bytes.size() < kStatusBytes) break;
    bytes.insert(bytes.end(), std::begin(kModemStatus), std::end(kModemStatus));
    const std::size_t room = std::min(kPacket - kStatusBytes, capacity - bytes.size());
    std::vector<std::uint8_t> data(std::min(room, board_.Waiting()));
    data.resize(board_.Send(data));
    bytes.insert(bytes.end(), data.begin(), data.end());
  } while (board_.Waiting() > 0);
  return bytes;
}

}  // namespace tolva::testing
