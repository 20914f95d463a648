/*
 * Simulates the three USB driver interfaces a host program can use to reach the board: WinUsb, the
 * endpoint files and D2xx. Each is a nested class that holds a reference to the owning
 * VirtualUsbDrivers and reads and writes its shared DriverState and DriverFaults. Only the
 * interface whose transport matches the board profile finds the device; the others open nothing.
 * Writes pass through Received into the board, which also sets readyAt_ when the profile delays
 * answers. Reads pass through AnswerReady and SendAnswer, and a WinUsb or endpoint read with
 * nothing ready becomes a WaitingRead that sleeps on the clock. Transfers work only once the
 * interface is open, and for WinUsb also initialized.
 */
#include "sim/virtual_usb_drivers.h"

#include <algorithm>

#include "platform/registry_path.h"

namespace tolva::sim {

namespace {

// Appended to the board's device path to name its endpoint files. IsEndpoint compares this suffix
// exactly, but compares the part before it case-insensitively.
constexpr const char* kEndpointSuffix = "\\MCHP_EP1";
// DeviceControl answers only this control code; any other code returns zero bytes.
constexpr std::uint32_t kDescriptorControlCode = 0x00226004;

}  // namespace

// A read that finds nothing to deliver yet: it waits on the clock until the
// board's answer arrives (a late answer) and completes with it, or waits out
// its time-out (at once on a manual clock) and is then abandoned.
class VirtualUsbDrivers::WaitingRead final : public platform::PendingTransfer {
 public:
  WaitingRead(VirtualUsbDrivers& owner, std::uint8_t* buffer, std::uint32_t count)
      : o_(owner), buffer_(buffer), count_(count) {}
  // Completes only if an answer is waiting and its delay runs out within timeoutMs. In that case
  // it sleeps the remaining time and copies at most count bytes, fewer if the profile sets a
  // chunk. Otherwise it sleeps the whole timeout and returns false. For example, with readyAt_ 500
  // and tick 480, a timeout of 100 sleeps 20 and completes, while a timeout of 10 sleeps 10 and
  // fails.
  bool Wait(std::uint32_t timeoutMs) override {
    if (o_.board_.Waiting() > 0) {
      // The difference is signed, so a tick count that has wrapped past readyAt_ still reads as
      // already due. A negative value becomes a wait of zero.
      const auto left = static_cast<std::int32_t>(o_.readyAt_ - o_.clock_.TickCount());
      const std::uint32_t leftMs = left > 0 ? static_cast<std::uint32_t>(left) : 0;
      if (leftMs <= timeoutMs) {
        o_.clock_.Sleep(leftMs);
        // CompletedCount reports this value; it stays 0 whenever Wait has failed.
        completed_ = o_.SendAnswer({buffer_, count_});
        return true;
      }
    }
    o_.clock_.Sleep(timeoutMs);
    return false;
  }
  std::uint32_t CompletedCount() override { return completed_; }
  // Abandoning only adds to the counter that tests inspect.
  void Abandon() override { ++o_.state_.abandoned; }

 private:
  VirtualUsbDrivers& o_;
  std::uint8_t* buffer_;
  std::uint32_t count_;
  std::uint32_t completed_ = 0;
};

namespace {

// The UTF-16LE string descriptor of a UTF-8 (or plain ASCII) text.
std::vector<std::uint8_t> StringDescriptor(const std::string& text, std::uint8_t type) {
  // Byte 0 holds the total length and is filled in once the text is encoded; byte 1 holds the
  // descriptor type.
  std::vector<std::uint8_t> descriptor{0, type};
  // Each character adds two bytes, and the loop stops once the size reaches 254, so at most 126
  // characters are kept and the length fits its one-byte field.
  for (std::size_t i = 0; i < text.size() && descriptor.size() < 254;) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::uint32_t unit = c;
    std::size_t length = 1;
    // A three-byte sequence becomes one 16-bit unit: E2 82 AC gives (2<<12)|(2<<6)|0x2C = 0x20AC.
    // A lead byte without enough bytes after it falls through and is sent as its own value.
    if (c >= 0xE0 && i + 2 < text.size()) {
      unit = (c & 0x0F) << 12 | (text[i + 1] & 0x3F) << 6 | (text[i + 2] & 0x3F);
      length = 3;
    } else if (c >= 0xC0 && i + 1 < text.size()) {
      // A two-byte sequence: C3 A9 gives (3<<6)|0x29 = 0xE9.
      unit = (c & 0x1F) << 6 | (text[i + 1] & 0x3F);
      length = 2;
    }
    // The low byte goes first, so 'A' becomes 41 00.
    descriptor.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    descriptor.push_back(static_cast<std::uint8_t>(unit >> 8));
    i += length;
  }
  // "AB" with type 3 yields 6, 3, 41, 00, 42, 00.
  descriptor[0] = static_cast<std::uint8_t>(descriptor.size());
  return descriptor;
}

}  // namespace

// Each step depends on the one before it: binding fails under the winUsbMissing fault, opening
// needs binding, and initializing needs an open device.
class VirtualUsbDrivers::WinUsb final : public platform::WinUsbDriver {
 public:
  explicit WinUsb(VirtualUsbDrivers& owner) : o_(owner) {}
  bool Bind() override { return o_.state_.winUsbBound = !o_.faults_.winUsbMissing; }
  void Unbind() override { o_.state_.winUsbBound = false; }
  // Opens only the board's own path, compared case-insensitively, and only when the profile uses
  // WinUsb. A refusal in the profile makes even that path fail and is kept for LastRefusal.
  // refusal_ is reset first, so an earlier refusal is not reported for a later open.
  bool OpenDevice(const std::string& path) override {
    refusal_ = platform::OpenRefusal::kNone;
    const bool board = o_.state_.winUsbBound &&
                       o_.board_.Profile().transport == BoardTransport::kWinUsb &&
                       o_.IsBoardPath(path);
    if (board && o_.board_.Profile().refuseOpen != platform::OpenRefusal::kNone) {
      refusal_ = o_.board_.Profile().refuseOpen;
      return o_.state_.winUsbDeviceOpen = false;
    }
    return o_.state_.winUsbDeviceOpen = board;
  }
  platform::OpenRefusal LastRefusal() const override { return refusal_; }
  void CloseDevice() override { o_.state_.winUsbDeviceOpen = false; }
  bool Initialize() override { return o_.state_.winUsbInitialized = o_.state_.winUsbDeviceOpen; }
  void Free() override { o_.state_.winUsbInitialized = false; }
  // Answers only type 3, index 2, language 0x0409, returning the product string descriptor. The
  // copy is cut to the buffer and length reports what was copied: a 4-byte buffer gets the first 4
  // bytes of a 10-byte descriptor.
  bool GetDescriptor(std::uint8_t type, std::uint8_t index, std::uint16_t language,
                     std::span<std::uint8_t> buffer, std::uint32_t& length) override {
    length = 0;
    if (!o_.state_.winUsbInitialized || o_.faults_.descriptorFails || type != 3 || index != 2 ||
        language != 0x0409) {
      return false;
    }
    const auto descriptor = o_.ProductDescriptor();
    length = static_cast<std::uint32_t>(std::min(descriptor.size(), buffer.size()));
    std::copy_n(descriptor.begin(), length, buffer.begin());
    return true;
  }
  platform::TransferStart ReadPipe(std::uint8_t pipe, std::uint8_t* buffer,
                                   std::uint32_t count) override {
    // Reads are served only on pipe 0x81 and writes only on 0x01. Any other pipe, or an
    // uninitialized device, gets a default TransferStart.
    if (!o_.state_.winUsbInitialized || pipe != 0x81) return {};
    return o_.ReadFromBoard(buffer, count);
  }
  platform::TransferStart WritePipe(std::uint8_t pipe, const std::uint8_t* buffer,
                                    std::uint32_t count) override {
    if (!o_.state_.winUsbInitialized || pipe != 0x01) return {};
    return o_.WriteToBoard(buffer, count);
  }

 private:
  VirtualUsbDrivers& o_;
  platform::OpenRefusal refusal_ = platform::OpenRefusal::kNone;
};

// The read and write halves open separately, and the endpointWriteFails fault makes only the write
// half fail.
class VirtualUsbDrivers::Endpoints final : public platform::EndpointFiles {
 public:
  explicit Endpoints(VirtualUsbDrivers& owner) : o_(owner) {}
  bool OpenReadFile(const std::string& name) override {
    return o_.state_.endpointReadOpen = IsEndpoint(name);
  }
  bool OpenWriteFile(const std::string& name) override {
    return o_.state_.endpointWriteOpen = IsEndpoint(name) && !o_.faults_.endpointWriteFails;
  }
  void CloseReadFile() override { o_.state_.endpointReadOpen = false; }
  void CloseWriteFile() override { o_.state_.endpointWriteOpen = false; }
  std::uint32_t DeviceControl(const std::string& devicePath, std::uint32_t code,
                              std::span<const std::uint8_t> input,
                              std::span<std::uint8_t> output) override {
    // These are the type, index and little-endian language that the WinUsb path accepts. The input
    // must equal these four bytes exactly, with no extra or missing bytes.
    const std::uint8_t request[] = {3, 2, 0x09, 0x04};
    if (!IsMchpBoard(devicePath) || code != kDescriptorControlCode || o_.faults_.descriptorFails ||
        !std::equal(input.begin(), input.end(), std::begin(request), std::end(request))) {
      // Zero signals failure; a successful call returns the number of bytes copied.
      return 0;
    }
    const auto descriptor = o_.ProductDescriptor();
    const auto length = std::min(descriptor.size(), output.size());
    std::copy_n(descriptor.begin(), length, output.begin());
    return static_cast<std::uint32_t>(length);
  }
  platform::TransferStart Read(std::uint8_t* buffer, std::uint32_t count) override {
    if (!o_.state_.endpointReadOpen) return {};
    return o_.ReadFromBoard(buffer, count);
  }
  platform::TransferStart Write(const std::uint8_t* buffer, std::uint32_t count) override {
    if (!o_.state_.endpointWriteOpen) return {};
    return o_.WriteToBoard(buffer, count);
  }

 private:
  bool IsMchpBoard(const std::string& path) const {
    return o_.board_.Profile().transport == BoardTransport::kMchp && o_.IsBoardPath(path);
  }
  bool IsEndpoint(const std::string& name) const {
    const std::string suffix = kEndpointSuffix;
    // Requiring the name to be strictly longer than the suffix keeps the subtraction below from
    // going under zero.
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           IsMchpBoard(name.substr(0, name.size() - suffix.size()));
  }
  VirtualUsbDrivers& o_;
};

// Every call is appended to state_.d2xxCalls, including calls made on a closed device, so tests
// can check the order. Calls that need an open device return kInvalid otherwise.
class VirtualUsbDrivers::D2xx final : public platform::D2xxDriver {
 public:
  explicit D2xx(VirtualUsbDrivers& owner) : o_(owner) {}
  bool Bind() override {
    Call("Bind");
    return o_.state_.d2xxBound = !o_.faults_.d2xxMissing;
  }
  void Unbind() override {
    Call("Unbind");
    o_.state_.d2xxBound = false;
  }
  // The description must equal the profile's product string exactly, including case. The device
  // must also be bound, and the profile must use D2xx.
  Status OpenByDescription(const std::string& description) override {
    Call("OpenEx(" + description + ")");
    o_.state_.d2xxOpen = o_.state_.d2xxBound &&
                         o_.board_.Profile().transport == BoardTransport::kD2xx &&
                         description == o_.board_.Profile().product;
    return o_.state_.d2xxOpen ? kOk : kDeviceNotFound;
  }
  // Logs the call, then clears d2xxOpen only if the device was open.
  Status Close() override { return Open("Close") ? (o_.state_.d2xxOpen = false, kOk) : kInvalid; }
  Status Read(std::span<std::uint8_t> buffer, std::uint32_t& read) override {
    read = 0;
    if (!Open("Read")) return kInvalid;
    // With nothing ready, read stays 0 and the status is still kOk, so an empty read is not an
    // error.
    if (o_.AnswerReady()) read = o_.SendAnswer(buffer);
    return kOk;
  }
  Status Write(const std::uint8_t* buffer, std::uint32_t count, std::uint32_t& written) override {
    written = 0;
    if (!Open("Write")) return kInvalid;
    // Caps the bytes taken, for example count 10 with limit 4 gives written 4.
    written = std::min(count, o_.faults_.writeLimit);
    o_.Received({buffer, written});
    return kOk;
  }
  Status ResetDevice() override { return Open("ResetDevice") ? kOk : kInvalid; }
  Status SetLatencyTimer(std::uint8_t ms) override {
    return Open("SetLatencyTimer(" + std::to_string(ms) + ")") ? kOk : kInvalid;
  }
  Status SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override {
    return Open("SetTimeouts(" + std::to_string(readMs) + "," + std::to_string(writeMs) + ")")
               ? kOk
               : kInvalid;
  }
  Status UserAreaSize(std::uint32_t& size) override {
    // The size is set even when the call fails.
    size = 64;
    return Open("UserAreaSize") ? kOk : kInvalid;
  }
  // A late answer is not queued yet: the poll takes a millisecond. Pieces
  // arrive one at a time.
  Status QueueStatus(std::uint32_t& queued) override {
    // Counts bytes only once the delay has passed, capped at answerChunk. While an answer is still
    // delayed, each poll moves the clock forward, so a polling loop eventually reaches readyAt_.
    // This call is not logged, and the count is filled in even on a closed device, with kInvalid
    // returned.
    queued = 0;
    if (o_.AnswerReady()) {
      queued = static_cast<std::uint32_t>(o_.board_.Waiting());
      if (o_.board_.Profile().answerChunk != 0) {
        queued = std::min(queued, o_.board_.Profile().answerChunk);
      }
    } else if (o_.board_.Waiting() > 0) {
      o_.clock_.Sleep(1);
    }
    return o_.state_.d2xxOpen ? kOk : kInvalid;
  }

 private:
  static constexpr Status kInvalid = 1;
  static constexpr Status kDeviceNotFound = 2;
  void Call(std::string call) { o_.state_.d2xxCalls.push_back(std::move(call)); }
  // Logs the call, then reports whether the device is open; the D2xx methods use it as their
  // guard.
  bool Open(std::string call) {
    Call(std::move(call));
    return o_.state_.d2xxOpen;
  }
  VirtualUsbDrivers& o_;
};

// The three interface objects keep a reference to *this, so this object must outlive any pointers
// that Drivers hands out.
VirtualUsbDrivers::VirtualUsbDrivers(VirtualBoard& board, std::string devicePath,
                                     platform::Clock& clock)
    : board_(board),
      devicePath_(std::move(devicePath)),
      clock_(clock),
      winUsb_(std::make_unique<WinUsb>(*this)),
      endpoints_(std::make_unique<Endpoints>(*this)),
      d2xx_(std::make_unique<D2xx>(*this)) {}

// Defined here, where the nested classes are complete, because unique_ptr needs their full type to
// delete them.
VirtualUsbDrivers::~VirtualUsbDrivers() = default;

// These pointers do not own their objects and stay valid only while this object lives.
platform::UsbDrivers VirtualUsbDrivers::Drivers() {
  return {winUsb_.get(), endpoints_.get(), d2xx_.get()};
}

bool VirtualUsbDrivers::IsBoardPath(const std::string& path) const {
  return platform::UpperAscii(path) == platform::UpperAscii(devicePath_);
}

// faults_.descriptorType replaces the type byte, so a test can make the answer carry a different
// type.
std::vector<std::uint8_t> VirtualUsbDrivers::ProductDescriptor() const {
  return StringDescriptor(board_.Profile().product, faults_.descriptorType);
}

// An end-of-file fault takes priority over everything. An answer that is ready now completes at
// once. Otherwise, including when SendAnswer copies nothing, the read is pending and a WaitingRead
// owns its completion.
platform::TransferStart VirtualUsbDrivers::ReadFromBoard(std::uint8_t* buffer,
                                                         std::uint32_t count) {
  using platform::TransferStatus;
  if (faults_.readEndOfFile) return {TransferStatus::kEndOfFile, 0, nullptr};
  if (AnswerReady()) {
    const std::uint32_t sent = SendAnswer({buffer, count});
    if (sent > 0) return {TransferStatus::kDone, sent, nullptr};
  }
  return {TransferStatus::kPending, 0, std::make_unique<WaitingRead>(*this, buffer, count)};
}

platform::TransferStart VirtualUsbDrivers::WriteToBoard(const std::uint8_t* buffer,
                                                        std::uint32_t count) {
  // Applies the same writeLimit cap as D2xx, and the write always reports done.
  const std::uint32_t written = std::min(count, faults_.writeLimit);
  Received({buffer, written});
  return {platform::TransferStatus::kDone, written, nullptr};
}

// Each write restarts the delay for everything waiting. With answerDelayMs 50, a write at tick
// 1000 makes answers ready at 1050, even if an earlier answer was due sooner.
void VirtualUsbDrivers::Received(std::span<const std::uint8_t> bytes) {
  board_.Receive(bytes);
  if (board_.Profile().answerDelayMs != 0) {
    readyAt_ = clock_.TickCount() + board_.Profile().answerDelayMs;
  }
}

// Suppose readyAt_ is 0x10 and the tick is 0xFFFFFFF0. The difference is 0xFFFFFFE0, which is -32
// as int32, so the answer is not ready; at tick 0x10 the difference is 0 and it is.
bool VirtualUsbDrivers::AnswerReady() {
  // Ticks wrap: the difference tells which comes first.
  return board_.Waiting() > 0 && (board_.Profile().answerDelayMs == 0 ||
                                  static_cast<std::int32_t>(clock_.TickCount() - readyAt_) >= 0);
}

std::uint32_t VirtualUsbDrivers::SendAnswer(std::span<std::uint8_t> buffer) {
  const std::uint32_t chunk = board_.Profile().answerChunk;
  // Chunk 8 with a 64-byte buffer hands the board 8 bytes; a chunk of 0 means no cap.
  if (chunk != 0 && chunk < buffer.size()) buffer = buffer.first(chunk);
  return static_cast<std::uint32_t>(board_.Send(buffer));
}

}  // namespace tolva::sim
