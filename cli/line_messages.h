#pragma once

#include <cstdio>
#include <string>

#include "cli/json_line.h"
#include "protocol/message_sink.h"

namespace tolva::cli {

// Each message the workflows show, as a line "message: <text>" on stdout
// (each line of a message of several lines as one such line), or
// {"message":"<text>"} for scripts.
class LineMessages final : public protocol::MessageSink {
 public:
  explicit LineMessages(bool json = false) : json_(json) {}
  void ShowMessage(const std::string& text) override {
    if (json_) return PrintJsonLine(JsonObject({{"message", text}}));
    std::size_t start = 0;
    for (;;) {
      const auto end = text.find('\n', start);
      std::printf("message: %s\n", text.substr(start, end - start).c_str());
      if (end == std::string::npos) break;
      start = end + 1;
    }
    std::fflush(stdout);
  }

 private:
  bool json_;
};

}  // namespace tolva::cli
