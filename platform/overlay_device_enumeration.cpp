/*
 * Merges the system's enumeration with an in-memory overlay: interface sets are chained so the
 * overlay's members follow the system's, and registry keys come from the overlay first. Refresh
 * reaches only the system, as the overlay changes only when filled by hand.
 */
#include "platform/overlay_device_enumeration.h"

#include <utility>

namespace tolva::platform {

namespace {

class ChainedInterfaceSet final : public DeviceInterfaceSet {
 public:
  ChainedInterfaceSet(std::unique_ptr<DeviceInterfaceSet> first,
                      std::unique_ptr<DeviceInterfaceSet> second)
      : first_(std::move(first)), second_(std::move(second)) {}

  // Member indices run through the first set, then continue in the second.
  std::optional<std::string> InterfacePath(int memberIndex) override {
    // The first set is counted on the first call and cached: with three system interfaces, index 3
    // maps to overlay member 0.
    if (firstCount_ < 0) firstCount_ = CountOf(first_.get());
    if (memberIndex < firstCount_) return first_->InterfacePath(memberIndex);
    if (!second_) return std::nullopt;
    return second_->InterfacePath(memberIndex - firstCount_);
  }

 private:
  // Members are numbered without gaps; the first missing index ends a set.
  static int CountOf(DeviceInterfaceSet* set) {
    if (set == nullptr) return 0;
    int count = 0;
    while (count < kMaxMembers && set->InterfacePath(count)) ++count;
    return count;
  }
  static constexpr int kMaxMembers = 4096;

  std::unique_ptr<DeviceInterfaceSet> first_;
  std::unique_ptr<DeviceInterfaceSet> second_;
  int firstCount_ = -1;
};

}  // namespace

std::unique_ptr<DeviceInterfaceSet> OverlayDeviceEnumeration::GetClassDevs(
    const Guid& interfaceClass) {
  auto system = system_.GetClassDevs(interfaceClass);
  auto overlay = overlay_.GetClassDevs(interfaceClass);
  // nullptr only when both sides fail; one failing side leaves just the other's members. An
  // overlay with no entry for the class still gives an empty, non-null set.
  if (!system && !overlay) return nullptr;
  return std::make_unique<ChainedInterfaceSet>(std::move(system), std::move(overlay));
}

std::unique_ptr<RegistryKey> OverlayDeviceEnumeration::OpenLocalMachineKey(
    const std::string& path) {
  // An overlay key hides the whole system key of the same path, including subkeys and values the
  // overlay lacks.
  if (auto key = overlay_.OpenLocalMachineKey(path)) return key;
  return system_.OpenLocalMachineKey(path);
}

}  // namespace tolva::platform
