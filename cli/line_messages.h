#pragma once

#include <cstdio>
#include <string>

#include "cli/json_line.h"
#include "protocol/message_sink.h"

namespace tolva::cli {

// Each message the workflows show, as a line "message: <text>" on stdout,
// or {"message":"<text>"} for scripts.
class LineMessages final : public protocol::MessageSink {
 public:
  explicit LineMessages(bool json = false) : json_(json) {}
  void ShowMessage(const std::string& text) override {
    if (json_) return PrintJsonLine(JsonObject({{"message", text}}));
    std::printf("message: %s\n", text.c_str());
    std::fflush(stdout);
  }

 private:
  bool json_;
};

}  // namespace tolva::cli
