// Any bytes as the board's answers: identification and a pin read run over
// the real link against a board that answers with the input, whatever it is.
// They must end with the result the bytes call for, having consumed exactly
// the bytes the handshake reads (7, 9 or 14 and the notice), with the
// identification values as sent; never read out of bounds or hang.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "link/link_facade.h"
#include "protocol/command_set.h"
#include "protocol/identification.h"
#include "support/board_power_on.h"
#include "support/recording_messages.h"
#include "support/virtual_link_bench.h"

namespace {

// What the handshake makes of `data`: a board that has nothing more to say
// reads as 0 bytes.
struct Expected {
  int result = 1;
  std::size_t consumed = 7;
};

Expected Expect(const std::uint8_t* data, std::size_t size) {
  const auto at = [&](std::size_t i) -> std::uint8_t { return i < size ? data[i] : 0; };
  Expected e;
  if (at(0) != 'T' || at(1) != 'V' || at(2) != 'X') return e;
  e = {2, 9};
  if (at(8) != 0) return e;
  e = {3, 14};
  std::string notice;
  std::size_t read = 0;
  while (read < tolva::protocol::kMaxNoticeBytes) {
    const std::uint8_t byte = at(14 + read);
    ++read;
    if (byte == 0) break;
    notice += static_cast<char>(byte);
  }
  e.consumed += read;
  notice = notice.substr(0, notice.find('\n'));
  const auto& wanted = tolva::protocol::ProgrammerNotice;
  if (notice != std::string(wanted.begin(), wanted.end())) return e;
  e.result = 4;
  e.consumed += 5;  // the frequency byte and the four bytes answering 0x05
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolva;
  sim::BoardProfile profile;
  profile.silent = true;  // the board's own answers stay out: the input is the answer
  testing::VirtualLinkBench bench(profile);
  bench.board.QueueUnsolicited(std::span(data, size));
  bench.discovery.GetPortList(true);
  link::LinkFacade facade(bench.link, bench.discovery);
  testing::RecordingMessages messages;
  protocol::Identification identification(facade, messages);
  const int result = identification.IdentifyProgrammer("USB");
  const Expected expected = Expect(data, size);
  if (result != expected.result) __builtin_trap();
  if (messages.shown.size() != (result == 4 ? 0u : 1u)) __builtin_trap();
  const std::size_t left = bench.link.InputUnread() + bench.board.Waiting();
  if (size - left != std::min(size, expected.consumed)) __builtin_trap();
  const auto at = [&](std::size_t i) -> std::uint8_t { return i < size ? data[i] : 0; };
  const auto& info = identification.ProgrammerInfo;
  if (info.HardwareId != at(3) || info.FirmwareVersion != (at(4) << 8 | at(5)) ||
      info.FirmwareBuild != at(6)) {
    __builtin_trap();
  }
  if (result >= 2 && info.BootVersion != at(7)) __builtin_trap();
  if (result >= 3 && (info.ChipSet != at(9) || info.DateA != (at(10) | at(11) << 8) ||
                      info.DateB != (at(12) | at(13) << 8))) {
    __builtin_trap();
  }
  if (result == 4 && info.Frec != at(expected.consumed - 5)) __builtin_trap();
  // A link that got fewer bytes than the handshake read is faulted, and only then.
  if (bench.link.LinkFault() != (size < expected.consumed)) __builtin_trap();
  testing::BoardPowerOn on(facade);
  on.commands.ReadPinLevel(protocol::kX1Pin);
  bench.link.ClosePort();
  return 0;
}
