// Two D2XX drivers as one: the second serves when the first cannot bind.

#include "platform/posix/fallback_d2xx_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tolva::platform {
namespace {

// A driver that records its calls; each answers with `status` and, where a
// call reports a count, with `count`.
class RecordingDriver final : public D2xxDriver {
 public:
  // binds fixes what Bind answers; every other call answers with status.
  RecordingDriver(std::string name, bool binds) : name_(std::move(name)), binds_(binds) {}

  // Each call is recorded as "name: call" with its arguments, so each driver's list shows whether
  // it served and in what order.
  std::vector<std::string> calls;
  Status status = kOk;
  std::uint32_t count = 0;

  bool Bind() override {
    Record("Bind");
    return binds_;
  }
  void Unbind() override { Record("Unbind"); }
  Status OpenByDescription(const std::string& description) override {
    return Record("Open " + description);
  }
  Status Close() override { return Record("Close"); }
  Status Read(std::span<std::uint8_t> buffer, std::uint32_t& read) override {
    // Marks the first byte so the test can see that the buffer reached this driver.
    if (!buffer.empty()) buffer[0] = 0x5A;
    read = count;
    return Record("Read " + std::to_string(buffer.size()));
  }
  Status Write(const std::uint8_t* buffer, std::uint32_t n, std::uint32_t& written) override {
    written = count;
    // Records the first byte in decimal, so the 0x5A that Read placed shows up as "90".
    return Record("Write " + std::to_string(n) + " " + std::to_string(buffer[0]));
  }
  Status ResetDevice() override { return Record("Reset"); }
  Status SetLatencyTimer(std::uint8_t ms) override {
    return Record("Latency " + std::to_string(ms));
  }
  Status SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override {
    return Record("Timeouts " + std::to_string(readMs) + " " + std::to_string(writeMs));
  }
  Status UserAreaSize(std::uint32_t& size) override {
    size = count;
    return Record("UserAreaSize");
  }
  Status QueueStatus(std::uint32_t& queued) override {
    queued = count;
    return Record("QueueStatus");
  }

 private:
  // Every call returns the same status, so one value makes them all pass or all fail.
  Status Record(const std::string& call) {
    calls.push_back(name_ + ": " + call);
    return status;
  }
  std::string name_;
  bool binds_;
};

using Calls = std::vector<std::string>;

TEST(FallbackD2xxDriver, TheSecondServesWhenTheFirstCannotBind) {
  RecordingDriver first("first", false), second("second", true);
  // Neither driver answers 7 unless told to, so each 7 seen through the fallback shows that the
  // call reached second.
  second.status = 7;
  second.count = 3;
  FallbackD2xxDriver d2xx(first, second);
  // first refuses to bind, so Bind goes on to second and still reports true.
  ASSERT_TRUE(d2xx.Bind());
  EXPECT_EQ(d2xx.Bound(), &second);

  // Read puts 0x5A in bytes[0], and the Write after it sends that byte, which is recorded as 90.
  std::uint8_t bytes[4] = {0x41, 0, 0, 0};
  std::uint32_t n = 0;
  EXPECT_EQ(d2xx.OpenByDescription("KordUSB for Norvalis"), 7u);
  EXPECT_EQ(d2xx.SetLatencyTimer(1), 7u);
  EXPECT_EQ(d2xx.SetTimeouts(10000, 5000), 7u);
  EXPECT_EQ(d2xx.Read(bytes, n), 7u);
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(bytes[0], 0x5A);
  EXPECT_EQ(d2xx.Write(bytes, 2, n), 7u);
  EXPECT_EQ(d2xx.QueueStatus(n), 7u);
  EXPECT_EQ(d2xx.UserAreaSize(n), 7u);
  // n holds 3 from UserAreaSize, which copies count into it.
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(d2xx.ResetDevice(), 7u);
  EXPECT_EQ(d2xx.Close(), 7u);
  d2xx.Unbind();

  // After its refused Bind, no call is forwarded to first, not even Unbind.
  EXPECT_EQ(first.calls, Calls{"first: Bind"});
  EXPECT_EQ(second.calls,
            (Calls{"second: Bind", "second: Open KordUSB for Norvalis", "second: Latency 1",
                   "second: Timeouts 10000 5000", "second: Read 4", "second: Write 2 90",
                   "second: QueueStatus", "second: UserAreaSize", "second: Reset", "second: Close",
                   "second: Unbind"}));
}

TEST(FallbackD2xxDriver, TheFirstIsUsedWhenItBinds) {
  RecordingDriver first("first", true), second("second", true);
  FallbackD2xxDriver d2xx(first, second);
  ASSERT_TRUE(d2xx.Bind());
  EXPECT_EQ(d2xx.ResetDevice(), D2xxDriver::kOk);
  // Bind stops at the first driver that binds, so second is never asked.
  EXPECT_EQ(first.calls, (Calls{"first: Bind", "first: Reset"}));
  EXPECT_TRUE(second.calls.empty());
}

TEST(FallbackD2xxDriver, WithNeitherBoundEveryCallIsRefused) {
  RecordingDriver first("first", false), second("second", false);
  FallbackD2xxDriver d2xx(first, second);
  EXPECT_FALSE(d2xx.Bind());
  std::array<std::uint8_t, 1> byte{};
  std::uint32_t n = 99;
  EXPECT_NE(d2xx.OpenByDescription("KordUSB for Norvalis"), D2xxDriver::kOk);
  EXPECT_NE(d2xx.Read(byte, n), D2xxDriver::kOk);
  // The 99 set before the call comes back as 0: with no driver bound, a refused call clears its
  // count.
  EXPECT_EQ(n, 0u);
  n = 99;
  EXPECT_NE(d2xx.QueueStatus(n), D2xxDriver::kOk);
  EXPECT_EQ(n, 0u);
  d2xx.Unbind();
  // Unbind reaches neither driver, since neither was bound.
  EXPECT_EQ(first.calls, Calls{"first: Bind"});
  EXPECT_EQ(second.calls, Calls{"second: Bind"});
}

// The D2XX library binds but opens no board: libftdi is tried before
// the attempt ends, and serves from then on.
TEST(FallbackD2xxDriver, TheSecondIsTriedWhenTheFirstOpensNothing) {
  RecordingDriver first("first", true), second("second", true);
  first.status = 2;  // device not found
  FallbackD2xxDriver d2xx(first, second);
  ASSERT_TRUE(d2xx.Bind());
  // first binds but its Open returns 2, so the fallback unbinds first, binds second and opens
  // again, and second's kOk is what the caller sees.
  EXPECT_EQ(d2xx.OpenByDescription("KordUSB for Norvalis"), D2xxDriver::kOk);
  EXPECT_EQ(d2xx.Bound(), &second);
  EXPECT_EQ(d2xx.ResetDevice(), D2xxDriver::kOk);
  // first is unbound before second takes over, and the later Reset reaches only second.
  EXPECT_EQ(first.calls,
            (Calls{"first: Bind", "first: Open KordUSB for Norvalis", "first: Unbind"}));
  EXPECT_EQ(second.calls,
            (Calls{"second: Bind", "second: Open KordUSB for Norvalis", "second: Reset"}));
}

TEST(FallbackD2xxDriver, WhenNeitherOpensTheFirstStaysBound) {
  RecordingDriver first("first", true), second("second", true);
  first.status = 2;
  second.status = 3;
  FallbackD2xxDriver d2xx(first, second);
  ASSERT_TRUE(d2xx.Bind());
  // When second also fails, the caller gets first's 2, not second's 3, and second is unbound so
  // that first stays the bound driver.
  EXPECT_EQ(d2xx.OpenByDescription("KordUSB for Norvalis"), 2u);
  EXPECT_EQ(d2xx.Bound(), &first);
  EXPECT_EQ(second.calls,
            (Calls{"second: Bind", "second: Open KordUSB for Norvalis", "second: Unbind"}));
}

// Binding again lets go of the driver bound before and chooses afresh.
TEST(FallbackD2xxDriver, BindingAgainReleasesTheDriverBoundBefore) {
  RecordingDriver first("first", false), second("second", true);
  FallbackD2xxDriver d2xx(first, second);
  ASSERT_TRUE(d2xx.Bind());
  ASSERT_TRUE(d2xx.Bind());
  d2xx.Unbind();
  // first refuses both times, so each Bind binds second anew, and the second Bind first unbinds
  // it, which gives the alternating list.
  EXPECT_EQ(second.calls,
            (Calls{"second: Bind", "second: Unbind", "second: Bind", "second: Unbind"}));
}

}  // namespace
}  // namespace tolva::platform
