// The bytes fetched ahead from an FTDI chip: counted, then read in order.

#include "platform/posix/ftdi_receive_buffer.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "support/manual_clock.h"

namespace tolva::platform {
namespace {

// A chip that answers each fetch with the next scripted chunk (a negative
// number stands for an error), and with nothing once the script is done.
class ScriptedChip {
 public:
  struct Answer {
    std::string bytes;
    int error = 0;
  };
  std::deque<Answer> script;
  int fetches = 0;

  FtdiReceiveBuffer::FetchChunk Fetch() {
    return [this](std::uint8_t* data, int capacity) {
      ++fetches;
      if (script.empty()) return 0;
      const Answer answer = script.front();
      script.pop_front();
      if (answer.error < 0) return answer.error;
      const int size = static_cast<int>(answer.bytes.size());
      EXPECT_LE(size, capacity);
      std::copy(answer.bytes.begin(), answer.bytes.end(), data);
      return size;
    };
  }
};

class FtdiReceiveBufferTest : public ::testing::Test {
 protected:
  std::string Read(std::uint32_t count, std::uint32_t timeoutMs, int expectedResult = 0) {
    std::string bytes(count, '\0');
    std::uint32_t read = 99;
    EXPECT_EQ(buffer.Read({reinterpret_cast<std::uint8_t*>(bytes.data()), count}, timeoutMs, read),
              expectedResult);
    bytes.resize(read);
    return bytes;
  }

  ScriptedChip chip;
  testing::ManualClock clock;  // every reading moves it on by 1 ms
  FtdiReceiveBuffer buffer{chip.Fetch(), clock};
};

TEST_F(FtdiReceiveBufferTest, CountedBytesAreReadFirstAndInOrder) {
  chip.script = {{"AB"}, {""}, {"CDE"}, {"FG"}};
  EXPECT_EQ(buffer.Fetch(), 0);
  EXPECT_EQ(buffer.Fetch(), 0);
  EXPECT_EQ(buffer.Fetch(), 0);
  EXPECT_EQ(buffer.Size(), 5u);
  EXPECT_EQ(Read(3, 10000), "ABC");
  EXPECT_EQ(chip.fetches, 3);  // what was counted served the read without asking the chip
  EXPECT_EQ(buffer.Size(), 2u);
  EXPECT_EQ(Read(4, 10000), "DEFG");
  EXPECT_EQ(buffer.Size(), 0u);
}

TEST_F(FtdiReceiveBufferTest, AReadWaitsForTheBytesAskedFor) {
  chip.script = {{""}, {""}, {"A"}, {""}, {"BCD"}};
  EXPECT_EQ(Read(3, 10000), "ABC");
  EXPECT_EQ(chip.fetches, 5);
  EXPECT_EQ(buffer.Size(), 1u);  // the surplus stays for the next read
}

TEST_F(FtdiReceiveBufferTest, AReadEndsAtItsTimeOutWithWhatArrived) {
  struct Case {
    std::uint32_t startTick, timeoutMs;
  };
  // The last case starts just before the tick wraps to 0.
  for (const Case c : {Case{0, 1}, Case{0, 5}, Case{1000, 50}, Case{0xFFFFFFFD, 8}}) {
    ScriptedChip silent;
    silent.script = {{"X"}};
    testing::ManualClock ticks(c.startTick);
    FtdiReceiveBuffer waiting(silent.Fetch(), ticks);
    std::uint8_t bytes[4] = {};
    std::uint32_t read = 0;
    EXPECT_EQ(waiting.Read(bytes, c.timeoutMs, read), 0);
    EXPECT_EQ(read, 1u);
    EXPECT_EQ(bytes[0], 'X');
    // Each fetch reads the clock once: about one fetch per millisecond.
    EXPECT_GE(silent.fetches, static_cast<int>(c.timeoutMs) - 1) << c.startTick;
    EXPECT_LE(silent.fetches, static_cast<int>(c.timeoutMs) + 1) << c.startTick;
  }
}

TEST_F(FtdiReceiveBufferTest, AFetchErrorEndsTheReadKeepingTheBytesPlaced) {
  chip.script = {{"AB"}, {"", -4}, {"C"}};
  EXPECT_EQ(Read(5, 10000, -4), "AB");
  EXPECT_EQ(Read(1, 10000), "C");  // the next read goes on where the error left off
}

TEST_F(FtdiReceiveBufferTest, ACountingCallerCannotGrowTheBufferWithoutEnd) {
  int fetches = 0;
  FtdiReceiveBuffer flooded(
      [&fetches](std::uint8_t*, int capacity) {
        ++fetches;
        return capacity + 100;  // also claims more than it had room for
      },
      clock);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(flooded.Fetch(), 0);
  EXPECT_EQ(flooded.Size(), FtdiReceiveBuffer::kCapacity);
  EXPECT_EQ(fetches, static_cast<int>(FtdiReceiveBuffer::kCapacity / FtdiReceiveBuffer::kChunk));
}

TEST_F(FtdiReceiveBufferTest, ClearingDiscardsWhatWasFetched) {
  chip.script = {{"OLD"}, {"NEW"}};
  buffer.Fetch();
  buffer.Clear();
  EXPECT_EQ(buffer.Size(), 0u);
  EXPECT_EQ(Read(3, 10000), "NEW");
}

}  // namespace
}  // namespace tolva::platform
