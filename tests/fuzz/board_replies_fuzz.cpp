// Any bytes as the board's answers: identification and a pin read run over
// the real link against a board that answers with the input, whatever it is.
// They must end with a result, never read out of bounds or hang.

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/link_facade.h"
#include "protocol/command_set.h"
#include "protocol/identification.h"
#include "support/recording_messages.h"
#include "support/virtual_link_bench.h"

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
  if (result < 1 || result > 4 || messages.shown.size() > 1) __builtin_trap();
  protocol::CommandSet commands(facade);
  commands.ReadPinLevel(protocol::kX1Pin);
  bench.link.ClosePort();
  return 0;
}
