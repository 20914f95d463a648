#pragma once

// What the computer itself says about the way to a board, as the connection
// doctor reads it: the USB devices near the board's ids, the udev rules for
// them, the user's groups, the parallel-port drivers and the USB libraries.
// Plain facts; what they mean is the doctor's to judge.

#include <cstdint>
#include <string>
#include <vector>

namespace tolva::platform {

struct NearUsbDevice {
  std::uint16_t vendor = 0;
  std::uint16_t product = 0;
  std::string productText;  // empty when the device gives none
  std::string node;         // /dev/bus/usb/BBB/DDD
  std::string owner;
  std::string group;
  unsigned mode = 0;        // the permission bits of the node
  bool uaccessTag = false;  // udev tagged it for the user at the seat
  bool userMayOpen = false;
  std::string interfaceDriver;           // the kernel driver of its first interface
  std::vector<std::string> serialPorts;  // the serial ports that driver made
  bool serialPortHeld = false;           // another program has one of them open
};

struct RuleFileFacts {
  std::string path;
  bool sameAsPackage = false;     // byte for byte the rule the package installs
  bool overridesPackage = false;  // same name as the package's, in a folder read first
  bool setsBoardAccess = false;   // it sets the mode or group of a board's node
};

struct GroupFacts {
  std::string name;
  bool exists = false;
  bool inDatabase = false;  // the user is a member in the group database
  bool inSession = false;   // ... and the running session has it
};

struct ParallelPortState {
  int ports = 0;  // parallel ports the kernel knows
  bool ppdevLoaded = false;
  bool lpLoaded = false;
  struct Node {
    std::string path;
    std::string group;
    unsigned mode = 0;
    bool userMayOpen = false;
  };
  std::vector<Node> nodes;
};

struct LibraryFacts {
  std::string libusbVersion;
  std::string libftdiVersion;
  bool d2xxFound = false;  // FTDI's own library, which is tried before libftdi
};

struct MachineFacts {
  std::string user;
  bool udevRunning = false;
  std::vector<NearUsbDevice> usbDevices;  // the board's ids or close to them
  std::vector<RuleFileFacts> rules;       // the rule files that name the board's ids
  std::vector<GroupFacts> groups;         // plugdev and lp
  ParallelPortState parallelPorts;
  LibraryFacts libraries;
};

}  // namespace tolva::platform
