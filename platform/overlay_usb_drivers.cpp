/*
 * Builds USB driver facades that send each call to either the system's driver or the virtual
 * board's, chosen per device: WinUSB and endpoint files by comparing the device path with the
 * overlay path, D2XX by trying the overlay first. Each facade remembers the driver it opened
 * through (active_, reader_, writer_) and routes later calls there; with none, calls give empty
 * results such as a failed TransferStart, zero counts or kNotOpen. OverlayUsbDrivers owns the
 * three facades, and Drivers returns plain pointers to them that stay valid while it lives.
 */
#include "platform/overlay_usb_drivers.h"

#include "platform/registry_path.h"

namespace tolva::platform {

namespace {

// A case-insensitive prefix test; an empty overlay path matches nothing, so every path then goes
// to the system.
bool StartsWithPath(const std::string& name, const std::string& path) {
  return !path.empty() && UpperAscii(name).rfind(UpperAscii(path), 0) == 0;
}

// The system's driver and the overlay's of one stack, each bound when it can be.
template <typename Driver>
struct DriverPair {
  Driver* system;
  Driver* overlay;
  bool systemBound = false;
  bool overlayBound = false;

  // Each side binds on its own and success needs only one, so a machine without the system library
  // still reaches the virtual board.
  bool Bind() {
    systemBound = system != nullptr && system->Bind();
    overlayBound = overlay != nullptr && overlay->Bind();
    return systemBound || overlayBound;
  }
  void Unbind() {
    // Only the sides that did bind are unbound.
    if (systemBound) system->Unbind();
    if (overlayBound) overlay->Unbind();
    systemBound = overlayBound = false;
  }
};

}  // namespace

class OverlayUsbDrivers::WinUsb final : public WinUsbDriver {
 public:
  WinUsb(WinUsbDriver* system, WinUsbDriver* overlay, std::string path)
      : drivers_{system, overlay}, path_(std::move(path)) {}
  bool Bind() override { return drivers_.Bind(); }
  void Unbind() override {
    drivers_.Unbind();
    active_ = nullptr;
  }
  bool OpenDevice(const std::string& path) override {
    // Prefix plus equal length means the whole path equals the overlay path ignoring case; the
    // endpoint files below take a prefix alone, so pipe names under the device path go to the
    // overlay.
    const bool virtualBoard = StartsWithPath(path, path_) && path.size() == path_.size();
    // A side that is not bound leaves active_ null and the open fails; there is no fallback to the
    // other side.
    active_ = virtualBoard ? (drivers_.overlayBound ? drivers_.overlay : nullptr)
                           : (drivers_.systemBound ? drivers_.system : nullptr);
    return active_ != nullptr && active_->OpenDevice(path);
  }
  // active_ stays set until the next OpenDevice or Unbind.
  void CloseDevice() override {
    if (active_ != nullptr) active_->CloseDevice();
  }
  bool Initialize() override { return active_ != nullptr && active_->Initialize(); }
  OpenRefusal LastRefusal() const override {
    // Reports the refusal of the driver the last OpenDevice chose; kNone when no bound driver
    // served it.
    return active_ != nullptr ? active_->LastRefusal() : OpenRefusal::kNone;
  }
  void Free() override {
    if (active_ != nullptr) active_->Free();
  }
  bool GetDescriptor(std::uint8_t type, std::uint8_t index, std::uint16_t language,
                     std::span<std::uint8_t> buffer, std::uint32_t& length) override {
    // Zeroed first so the caller sees 0 when no driver is active.
    length = 0;
    return active_ != nullptr && active_->GetDescriptor(type, index, language, buffer, length);
  }
  TransferStart ReadPipe(std::uint8_t pipe, std::uint8_t* buffer, std::uint32_t count) override {
    // A default TransferStart has status kFailed, count 0 and nothing pending.
    return active_ != nullptr ? active_->ReadPipe(pipe, buffer, count) : TransferStart{};
  }
  TransferStart WritePipe(std::uint8_t pipe, const std::uint8_t* buffer,
                          std::uint32_t count) override {
    return active_ != nullptr ? active_->WritePipe(pipe, buffer, count) : TransferStart{};
  }

 private:
  DriverPair<WinUsbDriver> drivers_;
  std::string path_;
  WinUsbDriver* active_ = nullptr;
};

class OverlayUsbDrivers::Endpoints final : public EndpointFiles {
 public:
  Endpoints(EndpointFiles* system, EndpointFiles* overlay, std::string path)
      : system_(system), overlay_(overlay), path_(std::move(path)) {}
  bool OpenReadFile(const std::string& name) override {
    // Reader and writer are chosen separately, and each open replaces the choice even when it
    // fails.
    reader_ = For(name);
    return reader_ != nullptr && reader_->OpenReadFile(name);
  }
  bool OpenWriteFile(const std::string& name) override {
    writer_ = For(name);
    return writer_ != nullptr && writer_->OpenWriteFile(name);
  }
  void CloseReadFile() override {
    if (reader_ != nullptr) reader_->CloseReadFile();
  }
  void CloseWriteFile() override {
    if (writer_ != nullptr) writer_->CloseWriteFile();
  }
  std::uint32_t DeviceControl(const std::string& devicePath, std::uint32_t code,
                              std::span<const std::uint8_t> input,
                              std::span<std::uint8_t> output) override {
    // Routed by the path given on each call, not by the files opened earlier; 0 when that side has
    // no endpoint files.
    EndpointFiles* files = For(devicePath);
    return files != nullptr ? files->DeviceControl(devicePath, code, input, output) : 0;
  }
  TransferStart Read(std::uint8_t* buffer, std::uint32_t count) override {
    return reader_ != nullptr ? reader_->Read(buffer, count) : TransferStart{};
  }
  TransferStart Write(const std::uint8_t* buffer, std::uint32_t count) override {
    return writer_ != nullptr ? writer_->Write(buffer, count) : TransferStart{};
  }

 private:
  EndpointFiles* For(const std::string& name) const {
    return StartsWithPath(name, path_) ? overlay_ : system_;
  }
  EndpointFiles* system_;
  EndpointFiles* overlay_;
  std::string path_;
  EndpointFiles* reader_ = nullptr;
  EndpointFiles* writer_ = nullptr;
};

class OverlayUsbDrivers::D2xx final : public D2xxDriver {
 public:
  D2xx(D2xxDriver* system, D2xxDriver* overlay) : drivers_{system, overlay} {}
  bool Bind() override { return drivers_.Bind(); }
  void Unbind() override {
    drivers_.Unbind();
    active_ = nullptr;
  }
  Status OpenByDescription(const std::string& description) override {
    refusal_ = OpenRefusal::kNone;
    // When the overlay refuses, its refusal is dropped and the system is asked, so a refusal
    // reported here always comes from the system.
    if (drivers_.overlayBound && drivers_.overlay->OpenByDescription(description) == kOk) {
      active_ = drivers_.overlay;
      return kOk;
    }
    // With the overlay refusing and the system unbound, the result is kNotOpen with refusal kNone.
    if (!drivers_.systemBound) return kNotOpen;
    const Status status = drivers_.system->OpenByDescription(description);
    active_ = status == kOk ? drivers_.system : nullptr;
    if (status != kOk) refusal_ = drivers_.system->LastRefusal();
    return status;
  }
  OpenRefusal LastRefusal() const override { return refusal_; }
  Status Close() override { return active_ != nullptr ? active_->Close() : kNotOpen; }
  Status Read(std::span<std::uint8_t> buffer, std::uint32_t& read) override {
    read = 0;
    return active_ != nullptr ? active_->Read(buffer, read) : kNotOpen;
  }
  Status Write(const std::uint8_t* buffer, std::uint32_t count, std::uint32_t& written) override {
    written = 0;
    return active_ != nullptr ? active_->Write(buffer, count, written) : kNotOpen;
  }
  Status ResetDevice() override { return active_ != nullptr ? active_->ResetDevice() : kNotOpen; }
  Status SetLatencyTimer(std::uint8_t ms) override {
    return active_ != nullptr ? active_->SetLatencyTimer(ms) : kNotOpen;
  }
  Status SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override {
    return active_ != nullptr ? active_->SetTimeouts(readMs, writeMs) : kNotOpen;
  }
  Status UserAreaSize(std::uint32_t& size) override {
    size = 0;
    return active_ != nullptr ? active_->UserAreaSize(size) : kNotOpen;
  }
  Status QueueStatus(std::uint32_t& queued) override {
    queued = 0;
    return active_ != nullptr ? active_->QueueStatus(queued) : kNotOpen;
  }

 private:
  // The status given when no driver holds the device; it differs from kOk.
  static constexpr Status kNotOpen = 1;
  DriverPair<D2xxDriver> drivers_;
  D2xxDriver* active_ = nullptr;
  OpenRefusal refusal_ = OpenRefusal::kNone;
};

// The overlay path goes to both the WinUSB and the endpoint-file facade.
OverlayUsbDrivers::OverlayUsbDrivers(UsbDrivers system, UsbDrivers overlay, std::string overlayPath)
    : winUsb_(std::make_unique<WinUsb>(system.winUsb, overlay.winUsb, overlayPath)),
      endpoints_(
          std::make_unique<Endpoints>(system.endpointFiles, overlay.endpointFiles, overlayPath)),
      d2xx_(std::make_unique<D2xx>(system.d2xx, overlay.d2xx)) {}

OverlayUsbDrivers::~OverlayUsbDrivers() = default;

UsbDrivers OverlayUsbDrivers::Drivers() {
  return {winUsb_.get(), endpoints_.get(), d2xx_.get()};
}

}  // namespace tolva::platform
