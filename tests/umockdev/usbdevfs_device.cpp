/*
 * Answers, on umockdev's handler thread and under the device's lock, the usbdevfs ioctls a client
 * sends to one emulated device's node. Ioctl sorts each request: claims, releases and driver
 * requests change the claimed and kernel-driver flags, and a submitted URB is kept in urbs_
 * holding references to the client's URB and buffer memory. Control URBs are answered at
 * submission, from the descriptors or the function's vendor request. Output bulk URBs go to the
 * function at once unless held, and input bulk URBs wait until the function has bytes, which is
 * checked after each submission and before each reap. A reap writes status, actual length and
 * answer bytes into the client's memory and hands back the URB's address.
 */
#include "usbdevfs_device.h"

#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>
#include <umockdev.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

namespace tolva::testing {

namespace {

// Bit 7 of an endpoint address or a bmRequestType means device to host.
constexpr std::uint8_t kDirectionIn = 0x80;
// Bits 5 and 6 of bmRequestType give the request type; 0xC0 & 0x60 = 0x40, a vendor request.
constexpr std::uint8_t kTypeMask = 0x60;
constexpr std::uint8_t kTypeVendor = 0x40;
// A control URB's buffer starts with the 8-byte setup packet, and its data stage follows.
constexpr std::size_t kSetupSize = 8;
constexpr int kFullSpeed = 2;  // the kernel's USB_SPEED_FULL
constexpr std::uint32_t kCapabilities = USBDEVFS_CAP_BULK_CONTINUATION |
                                        USBDEVFS_CAP_NO_PACKET_SIZE_LIM |
                                        USBDEVFS_CAP_REAP_AFTER_DISCONNECT;
constexpr const char* kUsbfsDriver = "usbfs";  // the driver name of a claim through the node

// The memory of a client's ioctl argument, copied here; released with the object.
class ClientMemory {
 public:
  // If the range cannot be resolved, the error is dropped and data_ stays null, so the object
  // tests false and callers complete with EFAULT or EINVAL.
  ClientMemory(UMockdevIoctlData* parent, std::size_t offset, std::size_t length) {
    GError* error = nullptr;
    data_ = umockdev_ioctl_data_resolve(parent, offset, length, &error);
    if (error != nullptr) g_error_free(error);
  }
  ~ClientMemory() {
    if (data_ != nullptr) g_object_unref(data_);
  }
  ClientMemory(const ClientMemory&) = delete;
  ClientMemory& operator=(const ClientMemory&) = delete;

  UMockdevIoctlData* Data() const { return data_; }
  explicit operator bool() const { return data_ != nullptr; }
  template <typename T>
  T Read() const {
    T value{};
    std::memcpy(&value, data_->data,
                std::min(sizeof(T), static_cast<std::size_t>(data_->data_len)));
    return value;
  }
  template <typename T>
  void Write(const T& value) {
    std::memcpy(data_->data, &value,
                std::min(sizeof(T), static_cast<std::size_t>(data_->data_len)));
  }
  // Hands the reference to the caller, so the destructor no longer drops it; Submit uses this to
  // keep the memory until the reap.
  UMockdevIoctlData* Release() { return std::exchange(data_, nullptr); }

 private:
  UMockdevIoctlData* data_ = nullptr;
};

void Complete(UMockdevIoctlClient* client, long result, int error) {
  umockdev_ioctl_client_complete(client, result, error);
}

}  // namespace

// A URB between its submission and its reaping.
struct UsbdevfsDevice::Urb {
  UMockdevIoctlData* urb = nullptr;     // the client's struct usbdevfs_urb
  UMockdevIoctlData* buffer = nullptr;  // the client's buffer; null when it has none
  // DISCARDURB names a URB by this address.
  unsigned long clientAddress = 0;      // the client's address of the URB, which names it
  std::uint8_t type = 0;
  std::uint8_t endpoint = 0;
  std::size_t capacity = 0;  // the buffer's length; for control URBs without the setup
  // Once done, status, actual and answer are final and the URB can be reaped.
  bool done = false;
  int status = 0;
  std::size_t actual = 0;
  std::vector<std::uint8_t> answer;  // placed into the buffer at the reaping

  bool Input() const { return (endpoint & kDirectionIn) != 0; }
  // Clearing the pointers makes a second call do nothing.
  void Release() {
    if (buffer != nullptr) g_object_unref(buffer);
    if (urb != nullptr) g_object_unref(urb);
    buffer = nullptr;
    urb = nullptr;
  }
};

UsbdevfsDevice::UsbdevfsDevice(EmulatedDeviceFacts facts, UsbFunction& function)
    : facts_(std::move(facts)),
      function_(function),
      handler_(umockdev_ioctl_base_new()),
      kernelDriverBound_(!facts_.kernelDriver.empty()) {
  // The object itself is the signal's user data, which OnIoctl casts back.
  g_signal_connect(handler_, "handle-ioctl", reinterpret_cast<GCallback>(&OnIoctl), this);
}

UsbdevfsDevice::~UsbdevfsDevice() {
  // Drops the connections that carry this pointer before the URB references and the handler go.
  g_signal_handlers_disconnect_matched(handler_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  for (Urb& urb : urbs_) urb.Release();
  g_object_unref(handler_);
}

std::string UsbdevfsDevice::NodePath() const {
  char path[32];
  // Address 5 gives /dev/bus/usb/001/005.
  std::snprintf(path, sizeof path, "/dev/bus/usb/001/%03u", facts_.address);
  return path;
}

void UsbdevfsDevice::RefuseClaims() {
  std::lock_guard lock(mutex_);
  refuseClaims_ = true;
  // Another program's claim has already taken the interface from the kernel driver.
  kernelDriverBound_ = false;
}

void UsbdevfsDevice::HoldInput() {
  std::lock_guard lock(mutex_);
  holdInput_ = true;
}

void UsbdevfsDevice::HoldOutput() {
  std::lock_guard lock(mutex_);
  holdOutput_ = true;
}

void UsbdevfsDevice::Release() {
  std::lock_guard lock(mutex_);
  holdInput_ = false;
  holdOutput_ = false;
}

// As the kernel does at a disconnect: the URBs in flight end with
// -ESHUTDOWN and can still be reaped; then every request gets ENODEV.
void UsbdevfsDevice::Unplug() {
  std::lock_guard lock(mutex_);
  unplugged_ = true;
  claimed_ = false;
  for (Urb& urb : urbs_) {
    // URBs already ended keep their status.
    if (urb.done) continue;
    urb.done = true;
    urb.status = -ESHUTDOWN;
    urb.actual = 0;
    urb.answer.clear();
  }
}

bool UsbdevfsDevice::Claimed() {
  return Locked([this] { return claimed_; });
}
bool UsbdevfsDevice::KernelDriverBound() {
  return Locked([this] { return kernelDriverBound_; });
}
std::uint32_t UsbdevfsDevice::DiscardedUrbs() {
  return Locked([this] { return discarded_; });
}
std::size_t UsbdevfsDevice::UrbsInFlight() {
  return Locked([this] { return urbs_.size(); });
}
std::size_t UsbdevfsDevice::InputUrbsWaiting() {
  return Locked([this] {
    return static_cast<std::size_t>(std::count_if(urbs_.begin(), urbs_.end(), [](const Urb& u) {
      // Control URBs are left out because they end at submission.
      return !u.done && u.Input() && u.type != USBDEVFS_URB_TYPE_CONTROL;
    }));
  });
}
std::vector<SetupPacket> UsbdevfsDevice::ControlRequests() {
  return Locked([this] { return controlRequests_; });
}

int UsbdevfsDevice::OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self) {
  // Ioctl returns true on every path, so every ioctl on the node is answered here.
  return static_cast<UsbdevfsDevice*>(self)->Ioctl(client) ? TRUE : FALSE;
}

bool UsbdevfsDevice::Ioctl(UMockdevIoctlClient* client) {
  std::lock_guard lock(mutex_);
  const unsigned long request = umockdev_ioctl_client_get_request(client);
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  // Reaps stay allowed after an unplug, so URBs ended with -ESHUTDOWN can still be collected.
  const bool reap = request == USBDEVFS_REAPURB || request == USBDEVFS_REAPURBNDELAY;
  if (unplugged_ && !reap) {
    Complete(client, -1, ENODEV);
    return true;
  }
  switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
      ClientMemory caps(arg, 0, sizeof(std::uint32_t));
      // The break leads to the EFAULT at the end of Ioctl.
      if (!caps) break;
      caps.Write(kCapabilities);
      Complete(client, 0, 0);
      return true;
    }
    case USBDEVFS_GET_SPEED:
      Complete(client, kFullSpeed, 0);
      return true;
    case USBDEVFS_CLAIMINTERFACE:
    case USBDEVFS_DISCONNECT_CLAIM:
      Claim(client, request);
      return true;
    case USBDEVFS_RELEASEINTERFACE:
      // Releasing does not bring the kernel driver back; that takes USBDEVFS_CONNECT.
      claimed_ = false;
      Complete(client, 0, 0);
      return true;
    case USBDEVFS_GETDRIVER:
      GetDriver(client);
      return true;
    case USBDEVFS_IOCTL:
      UsbfsIoctl(client);
      return true;
    case USBDEVFS_SUBMITURB:
      Submit(client);
      return true;
    case USBDEVFS_REAPURB:
    case USBDEVFS_REAPURBNDELAY:
      Reap(client);
      return true;
    case USBDEVFS_DISCARDURB:
      Discard(client);
      return true;
    case USBDEVFS_CLEAR_HALT:
    case USBDEVFS_RESETEP:
    case USBDEVFS_RESET:
    case USBDEVFS_SETINTERFACE:
    case USBDEVFS_SETCONFIGURATION:
      Complete(client, 0, 0);
      return true;
    default:
      Complete(client, -1, ENOTTY);
      return true;
  }
  // Reached only through a break, when the capabilities word could not be resolved.
  Complete(client, -1, EFAULT);
  return true;
}

void UsbdevfsDevice::Claim(UMockdevIoctlClient* client, unsigned long request) {
  // The kernel driver gives way to a disconnect-and-claim (which spares only
  // "usbfs"); a plain claim fails while it holds the interface.
  if (refuseClaims_ || (request == USBDEVFS_CLAIMINTERFACE && kernelDriverBound_)) {
    Complete(client, -1, EBUSY);
    return;
  }
  // Either kind of claim that succeeds leaves the kernel driver detached.
  kernelDriverBound_ = false;
  claimed_ = true;
  Complete(client, 0, 0);
}

// The driver that holds interface 0: "usbfs" for a claim through a node,
// this one's or another program's.
void UsbdevfsDevice::GetDriver(UMockdevIoctlClient* client) {
  ClientMemory query(umockdev_ioctl_client_get_arg(client), 0, sizeof(usbdevfs_getdriver));
  if (!query) {
    Complete(client, -1, EFAULT);
    return;
  }
  // A claim through a node, this one's or another program's, takes precedence; with neither claim
  // nor kernel driver there is no driver, and the answer is ENODATA.
  const std::string name = claimed_ || refuseClaims_ ? kUsbfsDriver
                           : kernelDriverBound_      ? facts_.kernelDriver
                                                     : "";
  if (name.empty()) {
    Complete(client, -1, ENODATA);
    return;
  }
  // The client's struct is read first so its other fields go back unchanged; snprintf cuts a long
  // name and keeps it terminated.
  auto answer = query.Read<usbdevfs_getdriver>();
  std::snprintf(answer.driver, sizeof answer.driver, "%s", name.c_str());
  query.Write(answer);
  Complete(client, 0, 0);
}

// Detaching and attaching the kernel driver of interface 0.
void UsbdevfsDevice::UsbfsIoctl(UMockdevIoctlClient* client) {
  ClientMemory command(umockdev_ioctl_client_get_arg(client), 0, sizeof(usbdevfs_ioctl));
  if (!command) {
    Complete(client, -1, EFAULT);
    return;
  }
  // The wrapped command's own code decides: DISCONNECT detaches, CONNECT attaches.
  const auto code = static_cast<unsigned long>(command.Read<usbdevfs_ioctl>().ioctl_code);
  if (code == USBDEVFS_DISCONNECT) {
    if (!kernelDriverBound_) {
      Complete(client, -1, ENODATA);
      return;
    }
    kernelDriverBound_ = false;
    Complete(client, 0, 0);
  } else if (code == USBDEVFS_CONNECT) {
    if (claimed_) {
      Complete(client, -1, EBUSY);
      return;
    }
    kernelDriverBound_ = !facts_.kernelDriver.empty();
    // CONNECT answers 1 when a kernel driver was attached, and 0 when the facts name none.
    Complete(client, kernelDriverBound_ ? 1 : 0, 0);
  } else {
    Complete(client, -1, ENOTTY);
  }
}

void UsbdevfsDevice::Submit(UMockdevIoctlClient* client) {
  ClientMemory urbMemory(umockdev_ioctl_client_get_arg(client), 0, sizeof(usbdevfs_urb));
  if (!urbMemory) {
    Complete(client, -1, EFAULT);
    return;
  }
  const auto request = urbMemory.Read<usbdevfs_urb>();
  // A negative buffer_length counts as 0.
  const auto length = static_cast<std::size_t>(std::max(request.buffer_length, 0));
  // Resolves the URB's buffer pointer into the client's memory of `length` bytes; when that fails,
  // bufferMemory tests false and the span stays empty.
  ClientMemory bufferMemory(urbMemory.Data(), offsetof(usbdevfs_urb, buffer), length);
  Urb urb;
  urb.clientAddress = urbMemory.Data()->client_addr;
  urb.type = request.type;
  urb.endpoint = request.endpoint;
  urb.capacity = length;
  std::span<std::uint8_t> buffer;
  if (bufferMemory) buffer = {bufferMemory.Data()->data, length};

  if (urb.type == USBDEVFS_URB_TYPE_CONTROL) {
    if (length < kSetupSize || !bufferMemory) {
      Complete(client, -1, EINVAL);
      return;
    }
    Control(urb, buffer);
  } else if (urb.type == USBDEVFS_URB_TYPE_BULK || urb.type == USBDEVFS_URB_TYPE_INTERRUPT) {
    // An endpoint that is not one of the two pipes gets ENOENT; a known one without a claim gets
    // EINVAL.
    const bool known = urb.endpoint == facts_.inPipe || urb.endpoint == facts_.outPipe;
    if (!known || !claimed_) {
      Complete(client, -1, known ? EINVAL : ENOENT);
      return;
    }
    // An output URB ends at once with its whole buffer taken; a held one stays not done, and input
    // URBs wait for CompleteWaitingInput.
    if (!urb.Input() && !holdOutput_) {
      function_.BulkOut(buffer);
      urb.actual = buffer.size();
      urb.done = true;
    }
  } else {
    Complete(client, -1, EINVAL);
    return;
  }
  // References move into the Urb only after every check; on the early returns the ClientMemory
  // destructors drop them.
  urb.urb = urbMemory.Release();
  urb.buffer = bufferMemory.Release();
  urbs_.push_back(std::move(urb));
  // Runs after the push so the new input URB, and any older one still waiting, can be served at
  // once.
  CompleteWaitingInput();
  Complete(client, 0, 0);
}

void UsbdevfsDevice::Control(Urb& urb, std::span<std::uint8_t> buffer) {
  SetupPacket setup;
  setup.requestType = buffer[0];
  setup.request = buffer[1];
  // Setup fields are little-endian: bytes 0x00 0x01 give 0x0100.
  setup.value = static_cast<std::uint16_t>(buffer[2] | buffer[3] << 8);
  setup.index = static_cast<std::uint16_t>(buffer[4] | buffer[5] << 8);
  setup.length = static_cast<std::uint16_t>(buffer[6] | buffer[7] << 8);
  controlRequests_.push_back(setup);
  // The endpoint becomes just the setup's direction bit, so Input() follows the request's
  // direction.
  urb.endpoint = setup.requestType & kDirectionIn;
  // wLength 18 with a buffer of 8 + 255 bytes gives 18; with 8 + 4 bytes it gives 4.
  urb.capacity = std::min<std::size_t>(setup.length, buffer.size() - kSetupSize);
  const auto answer = (setup.requestType & kTypeMask) == kTypeVendor
                          ? function_.VendorRequest(setup)
                          : StandardRequestAnswer(facts_, setup);
  urb.done = true;
  if (!answer) {
    // A missing answer, from either source, stalls the request.
    urb.status = -EPIPE;  // a stall
  } else if (urb.Input()) {
    // An answer longer than the data stage is cut to the capacity.
    urb.answer.assign(answer->begin(), answer->begin() + static_cast<std::ptrdiff_t>(std::min(
                                                             answer->size(), urb.capacity)));
    urb.actual = urb.answer.size();
  } else {
    // An output request counts its whole data stage as sent.
    urb.actual = urb.capacity;
  }
}

// Input URBs get what the function has for them now, in the order they came.
void UsbdevfsDevice::CompleteWaitingInput() {
  if (holdInput_) return;
  for (Urb& urb : urbs_) {
    if (urb.done || !urb.Input() || urb.type == USBDEVFS_URB_TYPE_CONTROL) continue;
    auto bytes = function_.BulkIn(urb.capacity);
    // Stops at the first URB the function cannot serve, so a later URB never gets data before an
    // earlier one.
    if (!bytes) return;
    bytes->resize(std::min(bytes->size(), urb.capacity));
    urb.actual = bytes->size();
    urb.answer = std::move(*bytes);
    urb.done = true;
  }
}

void UsbdevfsDevice::Reap(UMockdevIoctlClient* client) {
  // After an unplug the function is not asked for more input.
  if (!unplugged_) CompleteWaitingInput();
  // The first ended URB in submission order is reaped, even when an earlier one still waits.
  const auto found = std::find_if(urbs_.begin(), urbs_.end(), [](const Urb& u) { return u.done; });
  if (found == urbs_.end()) {
    Complete(client, -1, unplugged_ ? ENODEV : EAGAIN);
    return;
  }
  // The URB leaves urbs_ before the write-back, so with EFAULT it is dropped.
  Urb urb = std::move(*found);
  urbs_.erase(found);

  // Only the two fields the kernel fills in; umockdev writes the URB back
  // with the client's own buffer address.
  const int status = urb.status;
  const int actual = static_cast<int>(urb.actual);
  std::memcpy(urb.urb->data + offsetof(usbdevfs_urb, status), &status, sizeof status);
  std::memcpy(urb.urb->data + offsetof(usbdevfs_urb, actual_length), &actual, sizeof actual);
  if (urb.buffer != nullptr && !urb.answer.empty()) {
    // A control answer goes after the 8-byte setup in the client's buffer.
    const std::size_t offset = urb.type == USBDEVFS_URB_TYPE_CONTROL ? kSetupSize : 0;
    std::memcpy(urb.buffer->data + offset, urb.answer.data(), urb.answer.size());
  }
  // The argument is a pointer-sized slot that receives the reaped URB's address.
  ClientMemory reaped(umockdev_ioctl_client_get_arg(client), 0, sizeof(void*));
  if (!reaped) {
    urb.Release();
    Complete(client, -1, EFAULT);
    return;
  }
  // Points the slot at the URB's data block, so the client receives its own address of the URB.
  umockdev_ioctl_data_set_ptr(reaped.Data(), 0, urb.urb);
  Complete(client, 0, 0);
  // The references are dropped only after the completion.
  urb.Release();
}

void UsbdevfsDevice::Discard(UMockdevIoctlClient* client) {
  // The argument is the client's address of the URB itself.
  unsigned long address = 0;
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  // The argument value is read as the URB's client address itself, not as memory to resolve.
  std::memcpy(&address, arg->data,
              std::min(sizeof address, static_cast<std::size_t>(arg->data_len)));
  const auto found = std::find_if(urbs_.begin(), urbs_.end(), [address](const Urb& u) {
    return u.clientAddress == address && !u.done;
  });
  if (found == urbs_.end()) {
    Complete(client, -1, EINVAL);  // unknown, or ended already and waiting to be reaped
    return;
  }
  // A discarded URB ends with -ENOENT and no data, and still has to be reaped; discarded_ counts
  // it.
  found->done = true;
  found->status = -ENOENT;
  found->actual = 0;
  found->answer.clear();
  ++discarded_;
  Complete(client, 0, 0);
}

}  // namespace tolva::testing
