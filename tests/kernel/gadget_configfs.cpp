/*
 * Builds a USB gadget in configfs: it creates the gadget's folders, writes the identity's ids and
 * strings into their attribute files, and links the FunctionFS function into configuration c.1.
 * Binding to the dummy controller is a separate later step. The board gadget's main calls
 * MakeGadget, then mounts FunctionFS and writes the descriptors to ep0, and only then calls
 * PlugGadget.
 */
#include "tests/kernel/gadget_configfs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace tolva::testing {

namespace {

// The stream is checked after close so that a write refused when the buffer is flushed to the
// attribute file is still caught; the failing path is printed.
bool Write(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  file.close();
  if (!file) std::fprintf(stderr, "gadget: cannot write %s\n", path.c_str());
  return static_cast<bool>(file);
}

// Gives four lowercase hex digits after 0x, as in 0x0403 for the FTDI vendor. The 6 characters and
// terminator fit the 8-byte buffer.
std::string Hex(std::uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04x", value);
  return text;
}

}  // namespace

bool MakeGadget(const GadgetIdentity& identity) {
  const std::string g = kGadgetFolder;
  // Only the gadget folder's own mkdir is checked, and EEXIST lets a rerun carry on. Failures of
  // the other mkdir calls show up through the writes that follow.
  if (mkdir(kGadgetFolder, 0755) != 0 && errno != EEXIST) return false;
  mkdir((g + "/strings/0x409").c_str(), 0755);
  mkdir((g + "/configs/c.1").c_str(), 0755);
  mkdir((g + "/configs/c.1/strings/0x409").c_str(), 0755);
  const std::string function = g + "/functions/ffs." + kFunctionName;
  mkdir(function.c_str(), 0755);
  return Write(g + "/idVendor", Hex(identity.vendor)) &&
         Write(g + "/idProduct", Hex(identity.product)) &&
         Write(g + "/bcdDevice", Hex(identity.release)) &&
         Write(g + "/strings/0x409/manufacturer", identity.manufacturer) &&
         Write(g + "/strings/0x409/product", identity.productText) &&
         Write(g + "/strings/0x409/serialnumber", identity.serial) &&
         (!identity.fullSpeedOnly || Write(g + "/max_speed", "full-speed")) &&
         Write(g + "/configs/c.1/strings/0x409/configuration", "board") &&
         symlink(function.c_str(), (g + "/configs/c.1/ffs." + kFunctionName).c_str()) == 0;
}

bool PlugGadget() {
  // The controller's uevent file is opened only to see that dummy_udc.0 exists; writing that name
  // into UDC binds the gadget to it.
  std::ifstream controller("/sys/class/udc/dummy_udc.0/uevent");
  return controller && Write(std::string(kGadgetFolder) + "/UDC", "dummy_udc.0");
}

}  // namespace tolva::testing
