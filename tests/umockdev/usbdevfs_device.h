#pragma once

// One emulated USB device as the kernel's usbdevfs presents it on its node
// /dev/bus/usb/BBB/DDD: the ioctls that libusb sends (capabilities, claim
// and release of interface 0 with the kernel driver detached and attached
// again, control, bulk and interrupt URBs submitted, reaped and discarded)
// answered by umockdev's ioctl handler. Standard requests are answered here
// from the device's descriptors and strings; vendor requests and the bulk
// pipes go to the device's function, the firmware behind them.
//
// umockdev runs the handler on its own thread; everything the handler and
// the test both touch is guarded by one lock.

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "usb_descriptors.h"

struct _UMockdevIoctlBase;
struct _UMockdevIoctlClient;
struct _UMockdevIoctlData;

namespace tolva::testing {

// The firmware behind the pipes. Called with the device's lock held.
class UsbFunction {
 public:
  virtual ~UsbFunction() = default;
  // A vendor request: the bytes of its answer (none for a request that
  // sends), or nothing to stall it.
  virtual std::optional<std::vector<std::uint8_t>> VendorRequest(const SetupPacket& setup) = 0;
  virtual void BulkOut(std::span<const std::uint8_t> bytes) = 0;
  // The bytes for an input URB of `capacity`, or nothing while the device
  // has nothing to send (the URB then waits).
  virtual std::optional<std::vector<std::uint8_t>> BulkIn(std::size_t capacity) = 0;
};

class UsbdevfsDevice {
 public:
  UsbdevfsDevice(EmulatedDeviceFacts facts, UsbFunction& function);
  ~UsbdevfsDevice();
  UsbdevfsDevice(const UsbdevfsDevice&) = delete;
  UsbdevfsDevice& operator=(const UsbdevfsDevice&) = delete;

  const EmulatedDeviceFacts& Facts() const { return facts_; }
  std::vector<std::uint8_t> Descriptors() const { return UsbDescriptors(facts_); }
  std::string NodePath() const;  // /dev/bus/usb/001/DDD
  _UMockdevIoctlBase* Handler() { return handler_; }

  // Faults. Interface 0 held by another program through its own node: the
  // kernel driver is off it, and every claim is refused (EBUSY).
  void RefuseClaims();
  // Input URBs are accepted and never complete.
  void HoldInput();
  // Output URBs are accepted and never complete; the function gets nothing.
  void HoldOutput();
  // URBs complete again.
  void Release();
  // The device is gone: the URBs in flight end (-ESHUTDOWN) and are reaped,
  // and then every request answers ENODEV.
  void Unplug();

  // What the device has seen, with the lock held while `look` runs.
  template <typename Look>
  auto Locked(Look look) {
    std::lock_guard lock(mutex_);
    return look();
  }
  bool Claimed();
  bool KernelDriverBound();
  std::uint32_t DiscardedUrbs();
  std::size_t UrbsInFlight();
  // Input URBs submitted that have not yet been given any data.
  std::size_t InputUrbsWaiting();
  // The control requests received, standard and vendor, in order.
  std::vector<SetupPacket> ControlRequests();

 private:
  struct Urb;

  static int OnIoctl(_UMockdevIoctlBase* handler, _UMockdevIoctlClient* client, void* self);
  bool Ioctl(_UMockdevIoctlClient* client);
  void Submit(_UMockdevIoctlClient* client);
  void Reap(_UMockdevIoctlClient* client);
  void Discard(_UMockdevIoctlClient* client);
  void UsbfsIoctl(_UMockdevIoctlClient* client);
  void Control(Urb& urb, std::span<std::uint8_t> buffer);
  void Claim(_UMockdevIoctlClient* client, unsigned long request);
  void GetDriver(_UMockdevIoctlClient* client);
  void CompleteWaitingInput();

  EmulatedDeviceFacts facts_;
  UsbFunction& function_;
  _UMockdevIoctlBase* handler_;

  std::mutex mutex_;
  bool claimed_ = false;
  bool kernelDriverBound_;
  bool refuseClaims_ = false;
  bool holdInput_ = false;
  bool holdOutput_ = false;
  bool unplugged_ = false;
  std::uint32_t discarded_ = 0;
  std::vector<SetupPacket> controlRequests_;
  std::deque<Urb> urbs_;  // submitted and not yet reaped, in order
};

}  // namespace tolva::testing
