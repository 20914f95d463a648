// The board as a real USB device, for the kernel test bed: a FunctionFS
// function of a configfs gadget on the dummy host controller, answering as
// the virtual board does. The host side then finds and opens it through
// the real kernel, udev and libusb, as it finds a board on a cable.
//
//   tolva_board_gadget [--ftdi] [--product HEX] [--wire FILE] [PROFILE]
//
// --ftdi presents the board behind an FTDI chip (vendor 0403, the chip's
// vendor requests, two modem-status bytes before the data of every bulk-in
// packet); --product gives another product id; --wire writes every transfer
// the board received or sent ("> " and "< " lines, as the program's trace).
// Runs as root in the guest; ready when it prints "gadget ready".

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "sim/board_profile.h"
#include "tests/kernel/gadget_configfs.h"
#include "tests/kernel/gadget_descriptors.h"
#include "tests/kernel/gadget_pipes.h"

namespace {

using tolva::testing::GadgetKind;

struct Options {
  GadgetKind kind = GadgetKind::kTolva;
  std::optional<std::uint16_t> product;
  std::string wire;
  std::string profile;
};

std::optional<Options> ParseOptions(int argc, char* argv[]) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--ftdi") {
      options.kind = GadgetKind::kFtdi;
    } else if (word == "--product" && i + 1 < argc) {
      options.product = static_cast<std::uint16_t>(std::strtoul(argv[++i], nullptr, 16));
    } else if (word == "--wire" && i + 1 < argc) {
      options.wire = argv[++i];
    } else if (word.rfind("--", 0) != 0 && options.profile.empty()) {
      options.profile = word;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

tolva::testing::GadgetIdentity IdentityOf(const Options& options) {
  tolva::testing::GadgetIdentity identity;
  if (options.kind == GadgetKind::kFtdi) {
    // An FT232R: full speed only, release 6.00, the board's description.
    identity.vendor = 0x0403;
    identity.release = 0x0600;
    identity.manufacturer = "FTDI";
    identity.productText = "KordUSB for Norvalis";
    identity.serial = "FT5X1QZ";
    identity.fullSpeedOnly = true;
  }
  if (options.product) identity.product = *options.product;
  return identity;
}

int OpenPipe(int number, int flags) {
  const std::string path =
      std::string("/dev/ffs-") + tolva::testing::kFunctionName + "/ep" + std::to_string(number);
  return open(path.c_str(), flags);
}

}  // namespace

int main(int argc, char* argv[]) {
  const auto options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: tolva_board_gadget [--ftdi] [--product HEX] [--wire FILE] [PROFILE]\n");
    return 2;
  }
  tolva::sim::BoardProfile profile;
  if (!options->profile.empty()) {
    auto loaded = tolva::sim::LoadBoardProfile(options->profile);
    if (!loaded.profile) {
      std::fprintf(stderr, "gadget: %s\n", loaded.error.c_str());
      return 2;
    }
    profile = *loaded.profile;
  }
  if (!tolva::testing::MakeGadget(IdentityOf(*options))) return 1;
  const std::string mountPoint = std::string("/dev/ffs-") + tolva::testing::kFunctionName;
  mkdir(mountPoint.c_str(), 0755);
  if (mount(tolva::testing::kFunctionName, mountPoint.c_str(), "functionfs", 0, nullptr) != 0) {
    std::perror("gadget: mount functionfs");
    return 1;
  }
  const int ep0 = open((mountPoint + "/ep0").c_str(), O_RDWR);
  if (ep0 < 0 || !tolva::testing::WriteFunctionDescriptors(ep0, options->kind)) {
    std::perror("gadget: ep0");
    return 1;
  }
  const int out = OpenPipe(tolva::testing::OutPipeFile(options->kind), O_RDONLY);
  const int in = OpenPipe(tolva::testing::InPipeFile(options->kind), O_WRONLY);
  if (out < 0 || in < 0 || !tolva::testing::PlugGadget()) {
    std::perror("gadget: endpoints or controller");
    return 1;
  }
  tolva::testing::GadgetPipes pipes(profile, options->kind, options->wire);
  std::thread control([&pipes, ep0] { pipes.ServeControl(ep0); });
  std::thread answers([&pipes, in] { pipes.ServeIn(in); });
  std::printf("gadget ready\n");
  std::fflush(stdout);
  pipes.ServeOut(out);
}
