#pragma once

// A libusb without a bus, for the transfer tests: the transfer calls that
// libusb_transfers.cpp makes are defined here, and the test decides when and
// how each submitted transfer ends.

#include <libusb.h>

#include <functional>
#include <string>
#include <vector>

namespace tolva::testing {

struct FakeLibusb {
  int submitResult = 0;    // what the next submission returns
  bool cancelEnds = true;  // a cancelled transfer ends at the next event pass
  int allocated = 0;       // transfers allocated and not yet freed
  int freedInFlight = 0;   // transfers freed while still in flight: must stay 0
  int cancels = 0;
  int eventPasses = 0;
  std::vector<libusb_transfer*> inFlight;
  std::vector<libusb_transfer*> cancelRequests;
  std::vector<std::function<void()>> nextPass;  // run by the next event pass

  // Ends `transfer` as the system does: status, the bytes received (or, for
  // an output pipe, only their count), then the callback.
  void End(libusb_transfer* transfer, libusb_transfer_status status, const std::string& bytes = {});
  void EndWritten(libusb_transfer* transfer, libusb_transfer_status status, int written);
  // Ends it during the next event pass.
  void EndOnNextPass(libusb_transfer* transfer, libusb_transfer_status status,
                     const std::string& bytes = {});
};

// The one fake the test program's libusb calls go to; reset by each test.
FakeLibusb& Fake();

}  // namespace tolva::testing
