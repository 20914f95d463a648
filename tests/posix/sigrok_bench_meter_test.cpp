// Meters through the real libsigrok, against the test bed's SCPI meter on
// the loopback address: found by its answer to *IDN?, read as DC volts;
// its mode, and its silence mid-way, come through as they are.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/bench_meter.h"
#include "sim/scpi_meter.h"

namespace tolva::testing {
namespace {

using platform::MeterQuantity;
using platform::MeterReading;

// Readings until `count` came or five seconds passed.
std::vector<MeterReading> ReadingsOf(platform::BenchMeter& meter, std::size_t count) {
  std::vector<MeterReading> all;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (all.size() < count && std::chrono::steady_clock::now() < end) {
    for (auto& r : meter.Take()) all.push_back(r);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return all;
}

TEST(SigrokBenchMeter, ReadsTheScpiMeterAsDcVolts) {
  sim::ScpiMeter emulated([] { return 4.98; });
  ASSERT_NE(emulated.Port(), 0);
  std::string error;
  auto meter = platform::OpenBenchMeter(emulated.Address(), error);
  ASSERT_NE(meter, nullptr) << error;
  EXPECT_EQ(meter->Identity(), "Agilent Technologies 34405A");
  const auto readings = ReadingsOf(*meter, 3);
  ASSERT_GE(readings.size(), 3u);
  for (const auto& r : readings) {
    EXPECT_NEAR(r.value, 4.98, 1e-6);
    EXPECT_EQ(r.quantity, MeterQuantity::kVoltage);
    EXPECT_TRUE(r.dc);
    EXPECT_FALSE(r.ac);
    EXPECT_EQ(r.digits, 4);  // a resolution of 0.1 mV
  }
  EXPECT_TRUE(meter->Failure().empty());
}

TEST(SigrokBenchMeter, TellsTheModeTheMeterIsIn) {
  const struct {
    const char* mode;
    MeterQuantity quantity;
    bool ac;
  } cases[] = {
      {"CURR", MeterQuantity::kCurrent, false},
      {"VOLT:AC", MeterQuantity::kVoltage, true},
      {"RES", MeterQuantity::kResistance, false},
  };
  for (const auto& c : cases) {
    sim::ScpiMeter emulated([] { return 0.5; }, {c.mode});
    std::string error;
    auto meter = platform::OpenBenchMeter(emulated.Address(), error);
    ASSERT_NE(meter, nullptr) << error;
    const auto readings = ReadingsOf(*meter, 1);
    ASSERT_FALSE(readings.empty()) << c.mode;
    EXPECT_EQ(readings[0].quantity, c.quantity) << c.mode;
    EXPECT_EQ(readings[0].ac, c.ac) << c.mode;
  }
}

// Closed, it waits a moment for the silent meter, then leaves its reader behind.
TEST(SigrokBenchMeter, AMeterThatFallsSilentIsAFailure) {
  auto emulated =
      std::make_unique<sim::ScpiMeter>([] { return 5.0; }, sim::ScpiMeterFaults{"VOLT", 0, 0, 2});
  std::string error;
  auto meter = platform::OpenBenchMeter(emulated->Address(), error);
  ASSERT_NE(meter, nullptr) << error;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (meter->Failure().empty() && std::chrono::steady_clock::now() < end) {
    meter->Take();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(meter->Failure().empty());
}

TEST(SigrokBenchMeter, RefusesWhatIsNoMeter) {
  const struct {
    const char* address;
    const char* reason;
  } cases[] = {
      {"", "not a meter"},
      {"scpi-dmm:conn", "not a meter"},
      {"scpi-dmm:colour=red", "not a meter"},
      {"no-such-driver", "no multimeter driver named no-such-driver"},
      {"demo", "no multimeter driver named demo"},  // a logic analyser's driver
      {"scpi-dmm:conn=tcp-raw/127.0.0.1/1", "no meter answered as scpi-dmm"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(platform::OpenBenchMeter(c.address, error), nullptr) << c.address;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.address << ": " << error;
  }
}

}  // namespace
}  // namespace tolva::testing
