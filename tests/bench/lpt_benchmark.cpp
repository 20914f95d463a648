// The byte stream over the virtual parallel port, in-process and without
// the open's pauses: bytes per second through WriteByte and ReadByte, and
// how many register accesses each byte's handshake costs.

#include <benchmark/benchmark.h>

#include "support/lpt_link_bench.h"

namespace {

using tolva::testing::LptLinkBench;

// Command 0x07 and its one-byte answer: one byte each way.
void LptByteRoundTrip(benchmark::State& state) {
  LptLinkBench bench;
  bench.port.KeepLog(false);
  if (!bench.Open()) state.SkipWithError("the virtual parallel port did not open");
  const std::uint32_t before = bench.port.Accesses();
  for (auto _ : state) {
    bench.link.WriteByte(0x07);
    benchmark::DoNotOptimize(bench.link.ReadByte());
    bench.board.ClearLog();
  }
  const auto bytes = static_cast<double>(state.iterations()) * 2;
  state.SetBytesProcessed(state.iterations() * 2);
  state.counters["accesses_per_byte"] = (bench.port.Accesses() - before) / bytes;
  if (bench.link.LinkFault()) state.SkipWithError("the link lost a byte");
}
BENCHMARK(LptByteRoundTrip);

// Bytes to the board only, as a test's commands go.
void LptWriteBytes(benchmark::State& state) {
  LptLinkBench bench;
  bench.port.KeepLog(false);
  if (!bench.Open()) state.SkipWithError("the virtual parallel port did not open");
  const std::uint32_t before = bench.port.Accesses();
  for (auto _ : state) {
    bench.link.WriteByte(0x04);
    bench.board.ClearLog();
  }
  state.SetBytesProcessed(state.iterations());
  state.counters["accesses_per_byte"] =
      (bench.port.Accesses() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(LptWriteBytes);

}  // namespace
