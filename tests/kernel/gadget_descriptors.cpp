#include "tests/kernel/gadget_descriptors.h"

#include <linux/usb/ch9.h>
#include <linux/usb/functionfs.h>
#include <unistd.h>

#include <cstddef>

namespace tolva::testing {

namespace {

// The dummy controller gives a function its endpoints in the order of its
// list, where the OUT bulk endpoints 2, 7 and 12 come before 1: three
// spare OUT endpoints take them first, so the Tolva board's own get the
// numbers it has on a cable. The FTDI chip's 0x02 is the first one anyway.
constexpr int kSpareOutPipes = 3;

int SpareOutPipes(GadgetKind kind) {
  return kind == GadgetKind::kTolva ? kSpareOutPipes : 0;
}

struct __attribute__((packed)) PipeSet {
  usb_interface_descriptor interface;
  usb_endpoint_descriptor_no_audio spare[kSpareOutPipes];
  usb_endpoint_descriptor_no_audio out;
  usb_endpoint_descriptor_no_audio in;
};

usb_endpoint_descriptor_no_audio Bulk(std::uint8_t address, std::uint16_t packet) {
  return {USB_DT_ENDPOINT_SIZE, USB_DT_ENDPOINT, address, USB_ENDPOINT_XFER_BULK, packet, 0};
}

// The set as described, without the spare pipes the kind does not use.
std::size_t WritePipeSet(std::uint8_t* to, GadgetKind kind, std::uint16_t packet) {
  const int spares = SpareOutPipes(kind);
  // The FTDI chip names its interface vendor-specific all through.
  const std::uint8_t vendorSub = kind == GadgetKind::kFtdi ? 0xFF : 0;
  PipeSet set{};
  set.interface = {sizeof(usb_interface_descriptor),
                   USB_DT_INTERFACE,
                   0,
                   0,
                   static_cast<std::uint8_t>(spares + 2),
                   0xFF,
                   vendorSub,
                   vendorSub,
                   1};
  // Numbers as the function counts its endpoints; the controller gives the real ones.
  std::uint8_t number = 1;
  std::uint8_t* at = to;
  auto put = [&at](const auto& descriptor) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&descriptor);
    for (std::size_t i = 0; i < sizeof descriptor; ++i) *at++ = bytes[i];
  };
  put(set.interface);
  for (int i = 0; i < spares; ++i) put(Bulk(USB_DIR_OUT | number++, packet));
  put(Bulk(USB_DIR_OUT | number++, packet));
  put(Bulk(USB_DIR_IN | number, packet));
  return static_cast<std::size_t>(at - to);
}

}  // namespace

int OutPipeFile(GadgetKind kind) {
  return SpareOutPipes(kind) + 1;
}

int InPipeFile(GadgetKind kind) {
  return SpareOutPipes(kind) + 2;
}

bool WriteFunctionDescriptors(int ep0, GadgetKind kind) {
  struct __attribute__((packed)) Head {
    usb_functionfs_descs_head_v2 header;
    __le32 fsCount;
    __le32 hsCount;
  };
  struct __attribute__((packed)) {
    Head head;
    std::uint8_t sets[2 * sizeof(PipeSet)];
  } d{};
  d.head.header.magic = FUNCTIONFS_DESCRIPTORS_MAGIC_V2;
  d.head.header.flags = FUNCTIONFS_HAS_FS_DESC | FUNCTIONFS_HAS_HS_DESC;
  // The FTDI chip's requests go to the device, not to an interface.
  if (kind == GadgetKind::kFtdi) d.head.header.flags |= FUNCTIONFS_ALL_CTRL_RECIP;
  d.head.fsCount = d.head.hsCount = static_cast<__le32>(1 + SpareOutPipes(kind) + 2);
  std::size_t used = WritePipeSet(d.sets, kind, 64);
  used += WritePipeSet(d.sets + used, kind, 512);
  const std::size_t length = sizeof(Head) + used;
  d.head.header.length = static_cast<__le32>(length);
  struct __attribute__((packed)) {
    usb_functionfs_strings_head header;
    __le16 language;
    char text[6];
  } strings{{FUNCTIONFS_STRINGS_MAGIC, sizeof strings, 1, 1}, 0x0409, "board"};
  return write(ep0, &d, length) == static_cast<ssize_t>(length) &&
         write(ep0, &strings, sizeof strings) == static_cast<ssize_t>(sizeof strings);
}

}  // namespace tolva::testing
