/*
 * Splits the command line into the program's own options and the words left over as arguments.
 * ParseProgramOptions walks the words once. Each option-like word goes first to KeepCommandOption,
 * which copies a command's option and its value into the arguments. Only if that declines does it
 * go to TakeOption, which sets the program's flags, so a command option with the same name as a
 * program option wins. Parsing stops at the first refused word, with `error` set.
 */
#include "host/program_options.h"

#include "platform/quoted_text.h"

namespace tolva::host {

namespace {

constexpr std::string_view kVirtualBoard = "--virtual-board";
constexpr std::string_view kTrace = "--trace";

// Takes one option word (and the next word for --trace); false on an error.
bool TakeOption(const std::vector<std::string>& args, std::size_t& i, ProgramOptions& options) {
  const std::string& word = args[i];
  if (word == "--help" || word == "-h") {
    options.help = true;
  } else if (word == "--version") {
    options.version = true;
  } else if (word == "--json") {
    options.json = true;
  } else if (word == kVirtualBoard) {
    options.virtualBoard = true;
  } else if (word.rfind(std::string(kVirtualBoard) + "=", 0) == 0) {
    options.virtualBoard = true;
    options.virtualBoardProfile = word.substr(kVirtualBoard.size() + 1);
    if (options.virtualBoardProfile.empty()) {
      options.error = "--virtual-board= needs a profile file name";
      return false;
    }
  } else if (word == kTrace || word.rfind(std::string(kTrace) + "=", 0) == 0) {
    // The value follows "=" in the same word, or is the next word, whatever that word is. A
    // "--trace" at the end of the line leaves the path empty and is refused.
    if (word != kTrace) {
      options.tracePath = word.substr(kTrace.size() + 1);
    } else if (i + 1 < args.size()) {
      options.tracePath = args[++i];
    }
    if (options.tracePath.empty()) {
      options.error = "--trace needs a file name";
      return false;
    }
  } else {
    options.error = "unknown option " + platform::QuotedText(word);
    return false;
  }
  return true;
}

// Keeps a command's option and its value among the arguments; false when the
// word is not one of `commandOptions`.
bool KeepCommandOption(const std::vector<std::string>& args, std::size_t& i,
                       const std::vector<std::string>& commandOptions, ProgramOptions& options) {
  const std::string& word = args[i];
  for (const std::string& name : commandOptions) {
    if (word == name) {
      options.arguments.push_back(word);
      // A command option that ends the line is kept without a value.
      if (i + 1 < args.size()) options.arguments.push_back(args[++i]);
      return true;
    }
    if (word.rfind(name + "=", 0) == 0) {
      options.arguments.push_back(name);
      options.arguments.push_back(word.substr(name.size() + 1));
      return true;
    }
  }
  return false;
}

}  // namespace

ProgramOptions ParseProgramOptions(const std::vector<std::string>& args, bool optionsAnywhere,
                                   const std::vector<std::string>& commandOptions) {
  ProgramOptions options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // A lone "-" counts as an argument, not an option.
    const bool looksLikeOption = word.size() > 1 && word[0] == '-';
    if (optionsEnded || !looksLikeOption) {
      options.arguments.push_back(word);
      // Once options have ended they stay ended. With `optionsAnywhere` false, the first argument
      // ends them.
      optionsEnded = optionsEnded || !optionsAnywhere;
      continue;
    }
    // The "--" itself is dropped. Any later "--" is kept as an argument, because `optionsEnded` is
    // checked first.
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    if (KeepCommandOption(args, i, commandOptions, options)) continue;
    if (!TakeOption(args, i, options)) return options;
  }
  return options;
}

}  // namespace tolva::host
