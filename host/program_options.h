#pragma once

// The options the window and the command-line companion share.

#include <optional>
#include <string>
#include <vector>

namespace tolva::host {

struct ProgramOptions {
  bool virtualBoard = false;
  std::string virtualBoardProfile;  // empty: the default healthy board
  std::string tracePath;            // empty: no trace
  bool help = false;
  bool version = false;
  bool json = false;                   // every line printed is one JSON object
  std::vector<std::string> arguments;  // the words that are not the program's options
  std::string error;                   // a one-line reason when the options are refused
};

// Reads options from `args` (the program name excluded). With
// `optionsAnywhere` false the first non-option word and everything after it
// are arguments; otherwise any word beginning with "-" is taken as an option,
// wherever it stands, until a "--". The options named in `commandOptions`
// belong to a command: each stays among the arguments with its value as the
// next word ("--port=USB" becomes "--port", "USB").
ProgramOptions ParseProgramOptions(const std::vector<std::string>& args, bool optionsAnywhere,
                                   const std::vector<std::string>& commandOptions = {});

inline constexpr const char* kOptionsHelp =
    "  --virtual-board[=PROFILE]  add a simulated Tolva board (PROFILE: a board profile file,\n"
    "                             or the name of an installed one, such as healthy-d2xx)\n"
    "  --trace FILE               write every transfer to FILE (\"> \" to the board, \"< \" back)\n"
    "  --help                     show this help\n"
    "  --version                  show the version and the build date\n";

}  // namespace tolva::host
