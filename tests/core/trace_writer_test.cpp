/*
 * Attaches a TraceWriter to a virtual link. It checks that each transfer becomes one line: ">" for
 * bytes written, "<" for bytes read, each byte as two hexadecimal digits.
 */
#include "link/trace_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/virtual_link_bench.h"

namespace tolva::testing {
namespace {

TEST(TraceWriter, OneLinePerTransferInBothDirections) {
  VirtualLinkBench bench;
  std::ostringstream out;
  link::TraceWriter trace(out);
  bench.link.SetTrace(&trace);
  ASSERT_TRUE(bench.Open());
  bench.Write({0x14, 0x70, 0x91, 0x07});
  bench.link.ReadByte();
  bench.Write({0x04});
  bench.link.ClosePort();
  // The board's one-byte answer 48 to 0x07 appears as "< 30". ClosePort adds no line.
  EXPECT_EQ(out.str(), "> 14 70 91 07\n< 30\n> 04\n");
}

}  // namespace
}  // namespace tolva::testing
