/*
 * Runs a small SCPI multimeter on a loopback TCP port. The constructor binds a port the system
 * chooses and starts a server thread. Serve accepts one client at a time and hands it to Talk,
 * which splits the stream into lines and sends back Answer's reply. A pipe acts as the wake-up:
 * the destructor writes one byte into it, which ends any poll in Serve or Talk so the thread can
 * be joined.
 */
#include "sim/scpi_meter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <chrono>

namespace tolva::sim {

namespace {

void Send(int client, const std::string& line) {
  std::size_t sent = 0;
  while (sent < line.size()) {
    const ssize_t n = ::send(client, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    // On a failed or closed connection the rest of the reply is dropped; MSG_NOSIGNAL keeps a
    // vanished client from raising SIGPIPE.
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

ScpiMeter::ScpiMeter(std::function<double()> reading, ScpiMeterFaults faults)
    : reading_(std::move(reading)), faults_(std::move(faults)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // On any failure the port stays 0 and no thread starts; the destructor copes with this through
  // its joinable and descriptor checks.
  if (listener_ < 0 || ::pipe(wake_) != 0 ||
      ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 4) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return;
  }
  // Port 0 was bound, so the port the system chose is read back through getsockname.
  port_ = ntohs(address.sin_port);
  server_ = std::thread([this] { Serve(); });
}

ScpiMeter::~ScpiMeter() {
  if (wake_[1] >= 0) {
    const char stop = 0;
    [[maybe_unused]] const auto n = ::write(wake_[1], &stop, 1);
  }
  if (server_.joinable()) server_.join();
  for (const int fd : {listener_, wake_[0], wake_[1]}) {
    if (fd >= 0) ::close(fd);
  }
}

std::string ScpiMeter::Address() const {
  return "scpi-dmm:conn=tcp-raw/127.0.0.1/" + std::to_string(port_);
}

// One client at a time, as a meter's single remote interface serves.
void ScpiMeter::Serve() {
  for (;;) {
    pollfd waits[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0 || waits[1].revents != 0) return;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Talk(client);
    ::close(client);
  }
}

void ScpiMeter::Talk(int client) {
  std::string line;
  for (;;) {
    pollfd waits[2] = {{client, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0 || waits[1].revents != 0) return;
    char buffer[256];
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] != '\n') {
        // Characters past 256 in one line are dropped, yet the shortened line is still answered at
        // its newline.
        if (line.size() < 256) line += buffer[i];
        continue;
      }
      // CRLF line endings are accepted by stripping the carriage return.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::string answer = Answer(line);
      if (!answer.empty()) Send(client, answer + "\n");
      line.clear();
    }
  }
}

std::string ScpiMeter::Answer(const std::string& command) {
  if (command == "*IDN?") return "Agilent Technologies,34405A,TD000001,1.0";
  if (command == "*OPC?") return "1";
  // The mode, and a resolution of 0.1 mV on its 10 V range.
  if (command == "CONF?") return "\"" + faults_.mode + " +1.000000E+01,+1.000000E-04\"";
  if (command != "READ?") return {};
  // Once silentAfter readings have been answered, READ? gets no reply at all.
  if (faults_.silentAfter != 0 && answered_ >= faults_.silentAfter) return {};
  const auto now = std::chrono::steady_clock::now();
  // Drift counts from the time of the first reading, so that reading carries none.
  if (answered_++ == 0) firstReading_ = now;
  double value = reading_ ? reading_() : 0.0;
  value += faults_.driftPerSecond * std::chrono::duration<double>(now - firstReading_).count();
  if (faults_.noise != 0) {
    // Xorshift steps give the same sequence on every run; the remainder 0 to 2000 maps to −1.000
    // to +1.000, so noise 0.01 adds at most ±0.01.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 7;
    noiseState_ ^= noiseState_ << 17;
    value += faults_.noise * (static_cast<double>(noiseState_ % 2001) / 1000.0 - 1.0);
  }
  // Whatever the program's locale, a point, as a meter sends it.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 8);
  // to_chars already writes the minus sign, so only values that are not negative get a '+'.
  return (value >= 0 ? "+" : "") + std::string(text, end.ptr);
}

}  // namespace tolva::sim
