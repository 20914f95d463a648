#include "sim/board_profile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <system_error>

#include "platform/quoted_text.h"

namespace tolva::sim {

namespace {

constexpr std::string_view kNoticeText = "Norvalis-Tolva test firmware.";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Decimal, or hexadecimal with 0x; within [0, max].
std::optional<std::uint32_t> Number(std::string_view text, std::uint32_t max) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

// Hex bytes separated by spaces: "55 AA 4E".
std::optional<std::vector<std::uint8_t>> HexBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  std::istringstream words{std::string(text)};
  std::string word;
  while (words >> word) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (error != std::errc() || end != word.data() + word.size() || value > 0xFF) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

std::optional<bool> Flag(std::string_view text, std::string_view yes, std::string_view no) {
  if (text == yes) return true;
  if (text == no) return false;
  return std::nullopt;
}

// yes/no, true/false, on/off or 1/0.
std::optional<bool> YesNo(std::string_view text) {
  for (const auto& [yes, no] :
       {std::pair{"yes", "no"}, {"true", "false"}, {"on", "off"}, {"1", "0"}}) {
    if (const auto flag = Flag(text, yes, no)) return flag;
  }
  return std::nullopt;
}

// Each key's setter; false when the value does not fit the key.
using Setter = std::function<bool(BoardProfile&, std::string_view)>;

template <typename Field>
Setter NumberInto(Field BoardProfile::*field, std::uint32_t max) {
  return [field, max](BoardProfile& p, std::string_view v) {
    const auto n = Number(v, max);
    if (n) p.*field = static_cast<Field>(*n);
    return n.has_value();
  };
}

Setter OptionalNumberInto(std::optional<std::uint32_t> BoardProfile::*field) {
  return [field](BoardProfile& p, std::string_view v) {
    const auto n = Number(v, 0xFFFFFFFF);
    if (n) p.*field = *n;
    return n.has_value();
  };
}

Setter YesNoInto(bool BoardProfile::*field) {
  return [field](BoardProfile& p, std::string_view v) {
    const auto on = YesNo(v);
    if (on) p.*field = *on;
    return on.has_value();
  };
}

const std::map<std::string_view, Setter>& Setters() {
  static const std::map<std::string_view, Setter> setters{
      {"transport",
       [](BoardProfile& p, std::string_view v) {
         if (v == "winusb")
           p.transport = BoardTransport::kWinUsb;
         else if (v == "mchp")
           p.transport = BoardTransport::kMchp;
         else if (v == "d2xx")
           p.transport = BoardTransport::kD2xx;
         else if (v == "lpt")
           p.transport = BoardTransport::kLpt;
         else
           return false;
         return true;
       }},
      {"product",
       [](BoardProfile& p, std::string_view v) {
         p.product = v;
         return true;
       }},
      {"signature",
       [](BoardProfile& p, std::string_view v) {
         if (v.size() != 3) return false;
         p.signature = v;
         return true;
       }},
      {"hardware_id", NumberInto(&BoardProfile::hardwareId, 0xFF)},
      {"firmware_version", NumberInto(&BoardProfile::firmwareVersion, 0xFFFF)},
      {"firmware_build", NumberInto(&BoardProfile::firmwareBuild, 0xFF)},
      {"boot_version", NumberInto(&BoardProfile::bootVersion, 0xFF)},
      {"status", NumberInto(&BoardProfile::status, 0xFF)},
      {"chip_set", NumberInto(&BoardProfile::chipSet, 0xFF)},
      {"date_a", NumberInto(&BoardProfile::dateA, 0xFFFF)},
      {"date_b", NumberInto(&BoardProfile::dateB, 0xFFFF)},
      {"frec", NumberInto(&BoardProfile::frec, 0xFF)},
      {"notice",
       [](BoardProfile& p, std::string_view v) {
         auto bytes = HexBytes(v);
         if (bytes) p.notice = std::move(*bytes);
         return bytes.has_value();
       }},
      {"reply5",
       [](BoardProfile& p, std::string_view v) {
         const auto bytes = HexBytes(v);
         if (!bytes || bytes->size() != 4) return false;
         std::copy(bytes->begin(), bytes->end(), p.reply5.begin());
         return true;
       }},
      {"x1",
       [](BoardProfile& p, std::string_view v) {
         const auto high = Flag(v, "high", "low");
         if (high) p.x1High = *high;
         return high.has_value();
       }},
      {"silent", YesNoInto(&BoardProfile::silent)},
      {"answer_limit", OptionalNumberInto(&BoardProfile::answerLimit)},
      {"lpt_base",
       [](BoardProfile& p, std::string_view v) {
         // A base the scan lists (512 or more) whose registers up to
         // base + 0x402 all have 16-bit addresses.
         const auto n = Number(v, 0xFFFF - 0x402);
         if (!n || *n < 512) return false;
         p.lptBase = static_cast<std::uint16_t>(*n);
         return true;
       }},
      {"answer_delay_ms", NumberInto(&BoardProfile::answerDelayMs, 600000)},
      {"answer_chunk", NumberInto(&BoardProfile::answerChunk, 4096)},
      {"refuse_open",
       [](BoardProfile& p, std::string_view v) {
         using platform::OpenRefusal;
         if (v == "no")
           p.refuseOpen = OpenRefusal::kNone;
         else if (v == "permission")
           p.refuseOpen = OpenRefusal::kNoPermission;
         else if (v == "busy")
           p.refuseOpen = OpenRefusal::kBusy;
         else if (v == "gone")
           p.refuseOpen = OpenRefusal::kNotFound;
         else
           return false;
         return true;
       }},
      {"lpt_readback_aa", YesNoInto(&BoardProfile::lptReadbackAa)},
      {"lpt_busy_at_open", YesNoInto(&BoardProfile::lptBusyAtOpen)},
      {"lpt_answer_poll", NumberInto(&BoardProfile::lptAnswerPoll, 0xFFFFFFFF)},
      {"lpt_request_held", YesNoInto(&BoardProfile::lptRequestHeld)},
      {"lpt_request_at", OptionalNumberInto(&BoardProfile::lptRequestAt)},
      {"lpt_request_stuck", YesNoInto(&BoardProfile::lptRequestStuck)},
      {"lpt_ack_limit", OptionalNumberInto(&BoardProfile::lptAckLimit)},
  };
  return setters;
}

}  // namespace

std::vector<std::uint8_t> TolvaNotice() {
  std::vector<std::uint8_t> notice(2 + kNoticeText.size());
  notice[0] = 0x55;
  notice[1] = 0xAA;
  std::copy(kNoticeText.begin(), kNoticeText.end(), notice.begin() + 2);
  return notice;
}

ProfileResult ParseBoardProfile(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  BoardProfile profile;
  std::map<std::string, std::size_t, std::less<>> seen;  // key: its line
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return {std::nullopt, where + "expected key = value"};
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    const auto setter = Setters().find(key);
    if (setter == Setters().end()) {
      return {std::nullopt, where + "unknown key '" + platform::QuotedText(key) + "'"};
    }
    if (const auto first = seen.find(key); first != seen.end()) {
      return {std::nullopt, where + "duplicate key " + std::string(key) + " (first on line " +
                                std::to_string(first->second) + ")"};
    }
    seen.emplace(key, lineNumber);
    if (!setter->second(profile, value)) {
      return {std::nullopt,
              where + "bad value '" + platform::QuotedText(value) + "' for " + std::string(key)};
    }
  }
  return {profile, {}};
}

// A profile is a regular file of at most kMaxProfileBytes: a directory, a
// device such as /dev/zero or a pipe is refused before anything is read.
ProfileResult LoadBoardProfile(const std::string& path) {
  const std::string shown = platform::QuotedPath(path);
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) {
    return {std::nullopt, "cannot read the board profile " + shown};
  }
  if (!std::filesystem::is_regular_file(status)) {
    return {std::nullopt, "the board profile " + shown + " is not a regular file"};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return {std::nullopt, "cannot read the board profile " + shown};
  std::string text(kMaxProfileBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (file.bad()) return {std::nullopt, "cannot read the board profile " + shown};
  text.resize(static_cast<std::size_t>(file.gcount()));
  if (text.size() > kMaxProfileBytes) {
    return {std::nullopt, "the board profile " + shown + " is larger than " +
                              std::to_string(kMaxProfileBytes / 1024) + " KiB"};
  }
  auto result = ParseBoardProfile(text);
  if (!result.profile) result.error = shown + ": " + result.error;
  return result;
}

}  // namespace tolva::sim
