#pragma once

#include <cstdio>
#include <string>

#include "protocol/message_sink.h"

namespace tolva::cli {

// Each message the workflows show, as a line "message: <text>" on stdout;
// each line of a message of several lines as one such line.
class LineMessages final : public protocol::MessageSink {
 public:
  void ShowMessage(const std::string& text) override {
    std::size_t start = 0;
    for (;;) {
      const auto end = text.find('\n', start);
      std::printf("message: %s\n", text.substr(start, end - start).c_str());
      if (end == std::string::npos) break;
      start = end + 1;
    }
    std::fflush(stdout);
  }
};

}  // namespace tolva::cli
