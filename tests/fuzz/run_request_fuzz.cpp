// Any words after "run" (the input's NUL bytes separate them): the request
// is taken or refused with one bounded line that shows no control byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/run_command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.emplace_back();
    } else {
      words.back() += static_cast<char>(data[i]);
    }
  }
  tolva::cli::RunRequest request;
  std::string error;
  const bool taken = tolva::cli::ParseRunRequest(words, request, error);
  if (taken == !error.empty()) __builtin_trap();
  if (taken) {
    if (request.seconds && !(*request.seconds >= 0)) __builtin_trap();
    if (request.page == tolva::protocol::TestPage::kPins && request.signal < 0) __builtin_trap();
    return 0;
  }
  if (error.size() > 300) __builtin_trap();
  for (char c : error) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
  }
  return 0;
}
