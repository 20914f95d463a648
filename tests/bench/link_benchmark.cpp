// The byte stream against the virtual board, in-process: how many bytes
// per second WriteByte and FlushOutput move, and the round trip of one
// command and its reply.

#include <benchmark/benchmark.h>

#include "support/virtual_link_bench.h"

namespace {

using tolva::testing::VirtualLinkBench;

void WriteAndFlush(benchmark::State& state) {
  VirtualLinkBench bench;
  if (!bench.Open()) state.SkipWithError("the virtual board did not open");
  const auto block = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < block; ++i) bench.link.WriteByte(0x04);
    bench.link.FlushOutput();
    bench.board.ClearLog();
  }
  state.SetBytesProcessed(state.iterations() * block);
}
BENCHMARK(WriteAndFlush)->Arg(3)->Arg(64)->Arg(4096);

void CommandRoundTrip(benchmark::State& state) {
  VirtualLinkBench bench;
  if (!bench.Open()) state.SkipWithError("the virtual board did not open");
  for (auto _ : state) {
    bench.link.WriteByte(0x49);
    bench.link.WriteByte(39);
    benchmark::DoNotOptimize(bench.link.ReadByte());
    bench.board.ClearLog();
  }
}
BENCHMARK(CommandRoundTrip);

}  // namespace
