#pragma once

// The system's USB drivers under the real transports, with the driver
// libraries replaced by doubles placed beside the test program. Members are
// released in reverse order, so the libraries are unloaded before the
// doubles' files are removed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "link/d2xx_library.h"
#include "link/usb_transports.h"
#include "platform/windows/system_usb_drivers.h"
#include "platform/windows/win32_dynamic_libraries.h"
#include "tests/support/manual_clock.h"
#include "tests/windows/driver_doubles.h"

namespace tolva::testing {

class UsbDriversTest : public ::testing::Test {
 protected:
  // Places the WinUSB double, and makes sure it is what the program loads.
  void InstallWinUsb(const std::wstring& variant) {
    doubles.Install(variant, L"winusb.dll");
    ASSERT_TRUE(DriverDoubles::IsDoubleLoadedAs(L"winusb.dll"))
        << "winusb.dll is not the double beside the test program; under Wine run the test "
           "with WINEDLLOVERRIDES=winusb=n";
  }

  DoubleState& State() { return doubles.State(); }
  std::vector<std::string> Calls() const { return doubles.Calls(); }

  // Sets the product string that the WinUSB double's device reports.
  void SetProduct(const std::string& text) {
    auto& answers = State().winUsb;
    const std::size_t chars = std::min(text.size(), (sizeof answers.descriptor - 2) / 2);
    answers.descriptorSize = static_cast<std::uint32_t>(2 + 2 * chars);
    answers.descriptor[0] = static_cast<std::uint8_t>(answers.descriptorSize);
    answers.descriptor[1] = 3;
    for (std::size_t i = 0; i < chars; ++i) {
      answers.descriptor[2 + 2 * i] = static_cast<std::uint8_t>(text[i]);
      answers.descriptor[3 + 2 * i] = 0;
    }
  }

  // Binding failures of either library land in `reports`.
  std::function<void(const std::string&)> Reporter() {
    return [this](const std::string& text) { reports.push_back(text); };
  }

  DriverDoubles doubles;
  platform::Win32DynamicLibraries libraries;
  std::vector<std::string> reports;
  link::D2xxLibrary d2xx{libraries, {"ftd2xx.dll", "nvusb2.dll"}, Reporter()};
  platform::SystemUsbDrivers system{d2xx, libraries, Reporter()};
  ManualClock clock;
  link::UsbTransports usb{system.Drivers(), clock};
};

}  // namespace tolva::testing
