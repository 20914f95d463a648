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

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct _UMockdevIoctlBase;
struct _UMockdevIoctlClient;
struct _UMockdevIoctlData;

namespace tolva::testing {

// What the sysfs of a device shows and what its descriptors say.
struct UsbDeviceFacts {
  std::uint16_t vendorId = 0x04D8;
  std::uint16_t productId = 0xFE6B;
  std::uint16_t release = 0x0100;  // bcdDevice
  std::string manufacturer = "Zelmo";
  std::string product = "Norvalis-Tolva";
  std::string serial = "A001";  // none when empty
  std::uint8_t port = 1;        // its port on the root hub of bus 1: sysfs name "1-<port>"
  std::uint8_t address = 2;     // its device number on the bus
  std::uint8_t inPipe = 0x81;   // the two bulk pipes of interface 0
  std::uint8_t outPipe = 0x01;
  std::string kernelDriver = "usbserial_generic";  // bound to interface 0 until a claim
};

// The standard request that asked for data or sent some.
struct SetupPacket {
  std::uint8_t requestType = 0;
  std::uint8_t request = 0;
  std::uint16_t value = 0;
  std::uint16_t index = 0;
  std::uint16_t length = 0;

  friend bool operator==(const SetupPacket&, const SetupPacket&) = default;
};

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
  UsbdevfsDevice(UsbDeviceFacts facts, UsbFunction& function);
  ~UsbdevfsDevice();
  UsbdevfsDevice(const UsbdevfsDevice&) = delete;
  UsbdevfsDevice& operator=(const UsbdevfsDevice&) = delete;

  const UsbDeviceFacts& Facts() const { return facts_; }
  // The device descriptor and the whole configuration, as sysfs shows them.
  std::vector<std::uint8_t> Descriptors() const;
  std::string NodePath() const;  // /dev/bus/usb/001/DDD
  _UMockdevIoctlBase* Handler() { return handler_; }

  // Faults. Interface 0 held by another program: every claim is refused (EBUSY).
  void RefuseClaims();
  // Input URBs are accepted and never complete.
  void HoldInput();
  // The device is gone: every request answers ENODEV, URBs in flight are lost.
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
  std::optional<std::vector<std::uint8_t>> StandardRequest(const SetupPacket& setup);
  void CompleteWaitingInput();

  UsbDeviceFacts facts_;
  UsbFunction& function_;
  _UMockdevIoctlBase* handler_;

  std::mutex mutex_;
  bool claimed_ = false;
  bool kernelDriverBound_;
  bool refuseClaims_ = false;
  bool holdInput_ = false;
  bool unplugged_ = false;
  std::uint32_t discarded_ = 0;
  std::vector<SetupPacket> controlRequests_;
  std::deque<Urb> urbs_;  // submitted and not yet reaped, in order
};

}  // namespace tolva::testing
