#pragma once

// Where the link, the handshake and the connection workflow show their
// messages: a modal box owned by the window, a line on the command line, a
// record in tests.

#include <string>

namespace tolva::link {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows the text (UTF-8) and returns once the user has seen it.
  virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace tolva::link
