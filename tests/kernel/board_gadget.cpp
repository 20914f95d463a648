// The board as a real USB device, for the kernel test bed: a FunctionFS
// function of a configfs gadget on the dummy host controller, answering as
// the virtual board does. The host side then finds and opens it through
// the real kernel, udev and libusb, as it finds a board on a cable.
//
//   tolva_board_gadget [PROFILE]   (as root, in the guest; ready when it
//                                   prints "gadget ready")

#include <fcntl.h>
#include <linux/usb/ch9.h>
#include <linux/usb/functionfs.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sim/board_profile.h"
#include "sim/virtual_board.h"

namespace {

constexpr const char* kGadget = "/sys/kernel/config/usb_gadget/tolva";
constexpr const char* kFunctionFs = "/dev/ffs-tolva";

bool Write(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  file.close();
  if (!file) std::fprintf(stderr, "gadget: cannot write %s\n", path.c_str());
  return static_cast<bool>(file);
}

bool MakeGadget() {
  const std::string g = kGadget;
  if (mkdir(kGadget, 0755) != 0 && errno != EEXIST) return false;
  mkdir((g + "/strings/0x409").c_str(), 0755);
  mkdir((g + "/configs/c.1").c_str(), 0755);
  mkdir((g + "/configs/c.1/strings/0x409").c_str(), 0755);
  mkdir((g + "/functions/ffs.tolva").c_str(), 0755);
  return Write(g + "/idVendor", "0x04d8") && Write(g + "/idProduct", "0xfe6b") &&
         Write(g + "/bcdDevice", "0x0100") && Write(g + "/strings/0x409/manufacturer", "Zelmo") &&
         Write(g + "/strings/0x409/product", "Norvalis-Tolva") &&
         Write(g + "/strings/0x409/serialnumber", "A001") &&
         Write(g + "/configs/c.1/strings/0x409/configuration", "board") &&
         symlink((g + "/functions/ffs.tolva").c_str(), (g + "/configs/c.1/ffs.tolva").c_str()) == 0;
}

// The board's pipes are 0x01 out and 0x81 in. The dummy controller gives
// a function its endpoints in the order of its list, where the OUT bulk
// endpoints 2, 7 and 12 come before 1: three spare OUT endpoints take them
// first, so the board's own get the numbers it has on a cable.
constexpr int kSpareOutPipes = 3;

struct __attribute__((packed)) Descriptors {
  usb_functionfs_descs_head_v2 header;
  __le32 fsCount;
  __le32 hsCount;
  struct __attribute__((packed)) Set {
    usb_interface_descriptor interface;
    usb_endpoint_descriptor_no_audio spare[kSpareOutPipes];
    usb_endpoint_descriptor_no_audio out;
    usb_endpoint_descriptor_no_audio in;
  } fs, hs;
};

usb_endpoint_descriptor_no_audio Bulk(std::uint8_t direction, std::uint16_t packet) {
  return {USB_DT_ENDPOINT_SIZE, USB_DT_ENDPOINT, direction, USB_ENDPOINT_XFER_BULK, packet, 0};
}

Descriptors::Set DescriptorSet(std::uint16_t packet) {
  Descriptors::Set set{};
  set.interface = {
      sizeof(usb_interface_descriptor), USB_DT_INTERFACE, 0, 0, kSpareOutPipes + 2, 0xFF, 0, 0, 1};
  // Numbers as the function counts its endpoints; the controller gives the real ones.
  std::uint8_t number = 1;
  for (auto& spare : set.spare) spare = Bulk(USB_DIR_OUT | number++, packet);
  set.out = Bulk(USB_DIR_OUT | number++, packet);
  set.in = Bulk(USB_DIR_IN | number, packet);
  return set;
}

bool WriteDescriptors(int ep0) {
  Descriptors d{};
  d.header.magic = FUNCTIONFS_DESCRIPTORS_MAGIC_V2;
  d.header.flags = FUNCTIONFS_HAS_FS_DESC | FUNCTIONFS_HAS_HS_DESC;
  d.header.length = sizeof d;
  d.fsCount = 1 + kSpareOutPipes + 2;
  d.hsCount = 1 + kSpareOutPipes + 2;
  d.fs = DescriptorSet(64);
  d.hs = DescriptorSet(512);
  struct __attribute__((packed)) {
    usb_functionfs_strings_head header;
    __le16 language;
    char text[6];
  } strings{{FUNCTIONFS_STRINGS_MAGIC, sizeof strings, 1, 1}, 0x0409, "board"};
  return write(ep0, &d, sizeof d) == static_cast<ssize_t>(sizeof d) &&
         write(ep0, &strings, sizeof strings) == static_cast<ssize_t>(sizeof strings);
}

std::string FirstUdc() {
  std::ifstream list("/sys/class/udc/dummy_udc.0/uevent");
  return list ? "dummy_udc.0" : "";
}

// The board's side of the wire: what the host sends on the OUT pipe goes
// to the virtual board; its answers leave on the IN pipe.
void Serve(tolva::sim::VirtualBoard& board, int out, int in) {
  std::array<std::uint8_t, 512> buffer{};
  for (;;) {
    const ssize_t got = read(out, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // The host side is not configured yet, or it went: wait for it again.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    board.Receive({buffer.data(), static_cast<std::size_t>(got)});
    while (board.Waiting() > 0) {
      const std::size_t count = board.Send(buffer);
      if (count == 0 || write(in, buffer.data(), count) < 0) break;
    }
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  tolva::sim::BoardProfile profile;
  if (argc > 1) {
    auto loaded = tolva::sim::LoadBoardProfile(argv[1]);
    if (!loaded.profile) {
      std::fprintf(stderr, "gadget: %s\n", loaded.error.c_str());
      return 2;
    }
    profile = *loaded.profile;
  }
  if (!MakeGadget()) return 1;
  mkdir(kFunctionFs, 0755);
  if (mount("tolva", kFunctionFs, "functionfs", 0, nullptr) != 0) {
    std::perror("gadget: mount functionfs");
    return 1;
  }
  const int ep0 = open((std::string(kFunctionFs) + "/ep0").c_str(), O_RDWR);
  if (ep0 < 0 || !WriteDescriptors(ep0)) {
    std::perror("gadget: ep0");
    return 1;
  }
  // The endpoint files count the endpoints in the order described.
  const std::string ffs = kFunctionFs;
  const int out = open((ffs + "/ep" + std::to_string(kSpareOutPipes + 1)).c_str(), O_RDONLY);
  const int in = open((ffs + "/ep" + std::to_string(kSpareOutPipes + 2)).c_str(), O_WRONLY);
  const std::string udc = FirstUdc();
  if (out < 0 || in < 0 || udc.empty() || !Write(std::string(kGadget) + "/UDC", udc)) {
    std::perror("gadget: endpoints or UDC");
    return 1;
  }
  // ep0 carries the function's events (bind, enable, setup); they need reading.
  std::thread events([ep0] {
    usb_functionfs_event event{};
    while (read(ep0, &event, sizeof event) > 0) {
    }
  });
  events.detach();
  std::printf("gadget ready\n");
  std::fflush(stdout);
  tolva::sim::VirtualBoard board(profile);
  Serve(board, out, in);
}
