#pragma once

// Identifies the board on a port: opens the link and runs the byte exchange
// that shows it is a Norvalis-Tolva running the expected firmware, storing
// what the board reports in ProgrammerInfo.

#include <array>
#include <cstdint>
#include <string>

#include "link/link_facade.h"
#include "protocol/message_sink.h"
#include "protocol/programmer_info.h"

namespace tolva::protocol {

// The line a Tolva's test firmware answers the notice command with.
inline constexpr std::array<std::uint8_t, 31> ProgrammerNotice{
    0x55, 0xAA, 'N', 'o', 'r', 'v', 'a', 'l', 'i', 's', '-', 'T', 'o', 'l', 'v', 'a',
    ' ',  't',  'e', 's', 't', ' ', 'f', 'i', 'r', 'm', 'w', 'a', 'r', 'e', '.'};
inline constexpr std::size_t kMaxNoticeBytes = 101;

class Identification {
 public:
  Identification(link::LinkFacade& facade, MessageSink& messages)
      : facade_(facade), messages_(messages) {}

  // 0 the port did not open; 1 lost link or foreign signature; 2 status not
  // 0; 3 wrong notice; 4 identified. The link is never closed here.
  int IdentifyProgrammer(const std::string& PortName);

  TProgrammerInfo ProgrammerInfo;

 private:
  int Handshake();
  std::string ReadNotice();
  std::uint8_t Read() { return facade_.ReadByte(); }
  int Finish(int result, const std::string& message);

  link::LinkFacade& facade_;
  MessageSink& messages_;
};

}  // namespace tolva::protocol
