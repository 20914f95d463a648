#pragma once

// The firmware of the virtual Tolva board: it takes command bytes as they
// arrive (a command may be split over transfers), answers with exactly the
// byte counts the checker reads, keeps the state the commands set, and logs
// every transfer.

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "sim/board_profile.h"

namespace tolva::sim {

struct LoggedTransfer {
  bool toBoard = true;
  std::vector<std::uint8_t> bytes;

  friend bool operator==(const LoggedTransfer&, const LoggedTransfer&) = default;
};

inline constexpr int kPinCount = 40;
inline constexpr std::size_t kLogKept = 4096;
inline constexpr int kX1Pin = 39;

class VirtualBoard {
 public:
  explicit VirtualBoard(BoardProfile profile) : profile_(std::move(profile)) {}

  const BoardProfile& Profile() const { return profile_; }

  // Bytes from the host, as one transfer.
  void Receive(std::span<const std::uint8_t> bytes);
  // Up to `buffer.size()` answer bytes, as one transfer; the count given.
  std::size_t Send(std::span<std::uint8_t> buffer);
  std::size_t Waiting() const { return answer_.size(); }
  // Bytes that wait before any command, as a board that chattered at power-up.
  void QueueUnsolicited(std::span<const std::uint8_t> bytes);

  // The latest transfers, oldest first: at least the last kLogKept of them;
  // older ones are dropped, so a long run does not grow without bound.
  const std::vector<LoggedTransfer>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  std::uint64_t DroppedFromLog() const { return dropped_; }

  std::uint16_t VccCode() const { return vccCode_; }
  std::uint16_t VppCode() const { return vppCode_; }
  std::uint8_t PinMode(int pin) const;
  const std::array<std::uint8_t, kPinCount>& PinModes() const { return pinModes_; }
  bool X1High() const { return x1High_; }
  // The wire from X1 put on `point` from now on, as a hand moves it.
  void MoveWire(const std::string& point) {
    profile_.wiring.x1Wire = {{point, 0}};
    profile_.wiring.walkReads = 0;
    x1Reads_ = 0;
  }
  // Where the wire from X1 is now; "none" without one.
  std::string WirePoint() const { return sim::WirePoint(profile_.wiring, x1Reads_); }
  void SetX1High(bool high) { x1High_ = high; }
  std::uint32_t CommandsDone() const { return commands_; }
  // From now on the board answers nothing, as if it had been unplugged.
  void StopAnswering() { stopped_ = true; }

 private:
  void Execute(const std::vector<std::uint8_t>& command);
  bool X1Level();
  void Answer(std::initializer_list<std::uint8_t> bytes);
  void AnswerIdentity();
  bool Answering() const;

  BoardProfile profile_;
  std::vector<std::uint8_t> partial_;
  std::deque<std::uint8_t> answer_;
  void AddToLog(bool toBoard, std::span<const std::uint8_t> bytes);

  std::vector<LoggedTransfer> log_;
  std::uint64_t dropped_ = 0;
  std::uint16_t vccCode_ = 0;
  std::uint16_t vppCode_ = 0;
  std::array<std::uint8_t, kPinCount> pinModes_{};
  bool x1High_ = profile_.x1High;
  std::uint32_t x1Reads_ = 0;
  std::uint32_t commands_ = 0;
  bool stopped_ = false;
};

}  // namespace tolva::sim
