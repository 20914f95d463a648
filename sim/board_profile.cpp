/*
 * Reads and writes the virtual board's profile through one table of keys, where each Key joins a
 * name, a reader that parses a value into a BoardProfile field, and a writer that turns the field
 * back into text the reader takes as the same value. ParseBoardProfile walks the text line by
 * line, finds each key in the table and refuses the whole text at the first bad line;
 * WriteBoardProfile walks the same table in its order, leaving out optional keys that are unset.
 * LoadBoardProfile checks the file's kind and size before parsing it.
 */
#include "sim/board_profile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <system_error>

#include "platform/quoted_text.h"
#include "protocol/test_signals.h"

namespace tolva::sim {

namespace {

// The notice text that TolvaNotice puts after its two leading bytes.
constexpr std::string_view kNoticeText = "Norvalis-Tolva test firmware.";

std::string_view Trim(std::string_view text) {
  // Blanks are space, tab and carriage return, so a line ending in CR LF reads like one ending in
  // LF; an all-blank text gives an empty view.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Decimal, or hexadecimal with 0x; within [min, max].
std::optional<std::uint32_t> Number(std::string_view text, std::uint32_t min, std::uint32_t max) {
  int base = 10;
  // The prefix needs a digit after it: "0x" alone stays in base 10, where from_chars stops at 'x'
  // and the check below refuses it; "0x1F" reads as 31.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The whole text must be digits: from_chars on an unsigned type takes no sign, reports a value
  // past 32 bits as an error and leaves end short at trailing text; Number("300", 0, 0xFF) parses
  // but is above max, so it gives nothing.
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

// "0x" and at least `digits` (at most 8) upper-case hexadecimal digits.
std::string Hex(std::uint32_t value, int digits) {
  // Eleven bytes hold "0x", eight digits and the terminator; Hex(0x21, 2) gives "0x21" and Hex(5,
  // 4) gives "0x0005".
  char text[11];
  std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
  return text;
}

// Hex bytes separated by spaces: "55 AA 4E".
std::optional<std::vector<std::uint8_t>> HexBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  std::istringstream words{std::string(text)};
  std::string word;
  // Words split on any whitespace and are read as bare hex without 0x, so "0x55" fails at the 'x';
  // each value must be at most 0xFF, and a blank text gives an empty list, not a failure.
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

template <typename Bytes>
std::string HexBytesText(const Bytes& bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    // Hex without its 0x gives two upper-case digits per byte, e.g. {0x0A, 0xFF} gives "0A FF",
    // which HexBytes reads back to the same bytes.
    text += Hex(byte, 2).substr(2);
  }
  return text;
}

// A text value is read between the blanks around it and ends at the line's
// end, so only a text without those reads back as itself.
bool ReadsBackAsText(std::string_view text) {
  return text.find('\n') == std::string_view::npos && Trim(text) == text;
}

// Matches only the exact words, so case counts: "Yes" gives nothing.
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

// One key of the profile: how its value is read, and how it is written so
// that it reads back as the same value.
struct Key {
  // Compared exactly with the trimmed text before '=', so key names are case-sensitive.
  std::string_view name;
  // False when the text does not fit the key.
  std::function<bool(BoardProfile&, std::string_view)> read;
  // std::nullopt when the value has no text that reads back as itself.
  std::function<std::optional<std::string>(const BoardProfile&)> write;
  // An optional value that is not set is left out.
  std::function<bool(const BoardProfile&)> isSet = [](const BoardProfile&) { return true; };
};

enum class Radix { kDecimal, kHex2, kHex3, kHex4 };

// A hex radix writes with 0x and a fixed least width, which Number reads back in base 16;
// firmware_version 0x0102 writes as "0x0102", not "258".
std::string NumberText(std::uint32_t value, Radix radix) {
  switch (radix) {
    case Radix::kHex2:
      return Hex(value, 2);
    case Radix::kHex3:
      return Hex(value, 3);
    case Radix::kHex4:
      return Hex(value, 4);
    case Radix::kDecimal:
      break;
  }
  return std::to_string(value);
}

template <typename Field>
Key NumberKey(std::string_view name, Field BoardProfile::*field, std::uint32_t max,
              Radix radix = Radix::kDecimal, std::uint32_t min = 0) {
  // The range is checked before the cast to Field, and each NumberKey in Keys passes a max its
  // field can hold, so the cast never cuts a value down.
  return {name,
          [=](BoardProfile& p, std::string_view v) {
            const auto n = Number(v, min, max);
            if (n) p.*field = static_cast<Field>(*n);
            return n.has_value();
          },
          [=](const BoardProfile& p) -> std::optional<std::string> {
            const std::uint32_t value = p.*field;
            // The field can be set in code to a value the reader refuses, such as lpt_base below
            // 512 or answer_chunk above 4096, so the writer checks the range again and gives
            // nothing rather than text that would not read back.
            if (value < min || value > max) return std::nullopt;
            return NumberText(value, radix);
          }};
}

// Reads decimal or 0x across the full 32 bits and writes decimal; the writer is reached only after
// isSet has found a value, and a key left out of the text leaves the field unset.
Key OptionalNumberKey(std::string_view name, std::optional<std::uint32_t> BoardProfile::*field) {
  return {name,
          [field](BoardProfile& p, std::string_view v) {
            const auto n = Number(v, 0, 0xFFFFFFFF);
            if (n) p.*field = *n;
            return n.has_value();
          },
          [field](const BoardProfile& p) { return std::optional(std::to_string(*(p.*field))); },
          [field](const BoardProfile& p) { return (p.*field).has_value(); }};
}

// Reads any spelling YesNo takes but writes only "yes" or "no", so a written profile reads back as
// the same value, not the same words.
Key YesNoKey(std::string_view name, bool BoardProfile::*field) {
  return {name,
          [field](BoardProfile& p, std::string_view v) {
            const auto on = YesNo(v);
            if (on) p.*field = *on;
            return on.has_value();
          },
          [field](const BoardProfile& p) {
            return std::optional<std::string>(p.*field ? "yes" : "no");
          }};
}

// A value that is one of a few words.
template <typename Value>
Key WordKey(std::string_view name, Value BoardProfile::*field,
            std::vector<std::pair<std::string_view, Value>> words) {
  // Reading needs one of the words exactly; writing looks the field's value up in the same list
  // and gives nothing for a value that has no word there.
  return {name,
          [=](BoardProfile& p, std::string_view v) {
            for (const auto& [word, value] : words) {
              if (word == v) {
                p.*field = value;
                return true;
              }
            }
            return false;
          },
          [=](const BoardProfile& p) -> std::optional<std::string> {
            for (const auto& [word, value] : words) {
              if (value == p.*field) return std::string(word);
            }
            return std::nullopt;
          }};
}

// A text of any length, or of exactly `size` bytes.
Key TextKey(std::string_view name, std::string BoardProfile::*field,
            std::optional<std::size_t> size = std::nullopt) {
  // The size counts bytes, so signature = TVX fits a size of 3 and "TV" is refused. A value read
  // from a line is already trimmed and has no line break, so only a text set in code can fail
  // ReadsBackAsText in the writer.
  const auto fits = [size](std::string_view v) { return !size || v.size() == *size; };
  return {name,
          [=](BoardProfile& p, std::string_view v) {
            if (!fits(v)) return false;
            p.*field = v;
            return true;
          },
          [=](const BoardProfile& p) -> std::optional<std::string> {
            const std::string& text = p.*field;
            if (!fits(text) || !ReadsBackAsText(text)) return std::nullopt;
            return text;
          }};
}

// The items of a list separated by commas; an empty value is an empty list.
std::vector<std::string_view> Items(std::string_view text) {
  std::vector<std::string_view> items;
  // An all-blank value gives no items; otherwise there is one trimmed item per comma plus one, so
  // "a, ,b" gives three items with an empty middle one and "a," ends with an empty item, each
  // passed to the list's item reader.
  if (Trim(text).empty()) return items;
  for (;;) {
    const auto comma = text.find(',');
    items.push_back(Trim(text.substr(0, comma)));
    if (comma == std::string_view::npos) return items;
    text.remove_prefix(comma + 1);
  }
}

// Two words separated by blanks.
std::optional<std::pair<std::string_view, std::string_view>> TwoWords(std::string_view item) {
  // Splits at the first space or tab and needs exactly one word after it: "SCK  MOSI" gives (SCK,
  // MOSI), while "SCK" or "SCK MOSI X" gives nothing.
  const auto blank = item.find_first_of(" \t");
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view first = item.substr(0, blank);
  const std::string_view second = Trim(item.substr(blank));
  if (second.empty() || second.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
  return std::pair{first, second};
}

// A list whose items are read by `item` into the list `list` gives; written
// only when it has items.
template <typename Item>
Key ListKey(std::string_view name, std::vector<Item> BoardWiring::*list,
            std::function<std::optional<Item>(std::string_view)> read,
            std::function<std::string(const Item&)> write) {
  return {name,
          [=](BoardProfile& p, std::string_view v) {
            // Items go into a fresh vector and the field is replaced only once every item has
            // read, so one bad item fails the key without a half-filled list.
            std::vector<Item> items;
            for (const std::string_view text : Items(v)) {
              auto item = read(text);
              if (!item) return false;
              items.push_back(std::move(*item));
            }
            p.wiring.*list = std::move(items);
            return true;
          },
          [=](const BoardProfile& p) -> std::optional<std::string> {
            std::string text;
            for (const Item& item : p.wiring.*list) {
              const std::string written = write(item);
              // Each item is written and read back, and must compare equal, so an item whose text
              // reads as something else makes the whole profile unwritable.
              if (read(written) != item) return std::nullopt;
              // Joined with ", ", which Items splits and trims apart again: two open points give
              // "X2:6, X1:5".
              text += (text.empty() ? "" : ", ") + written;
            }
            return text;
          },
          [=](const BoardProfile& p) { return !(p.wiring.*list).empty(); }};
}

std::optional<std::string> Point(std::string_view text) {
  if (!IsBoardPoint(text)) return std::nullopt;
  return std::string(text);
}

std::optional<std::pair<std::string, std::string>> PointPair(std::string_view text) {
  const auto words = TwoWords(text);
  if (!words || !IsBoardPoint(words->first) || !IsBoardPoint(words->second)) return std::nullopt;
  return std::pair{std::string(words->first), std::string(words->second)};
}

// A signal paired with itself is refused; the order given is kept, so "SCK MOSI" and "MOSI SCK"
// are different items.
std::optional<std::pair<int, int>> SignalPair(std::string_view text) {
  const auto words = TwoWords(text);
  if (!words) return std::nullopt;
  const auto first = SignalByName(words->first);
  const auto second = SignalByName(words->second);
  if (!first || !second || *first == *second) return std::nullopt;
  return std::pair{*first, *second};
}

// "X2:6" from the first read on, "X2:7 @ 24" from read 24 on; later
// positions start later.
std::optional<WirePosition> Position(std::string_view text) {
  // Without '@' the whole text is the point, from read 0; with it, the trimmed text after '@' must
  // be a decimal or 0x number, as in "X2:7 @ 24".
  const auto at = text.find('@');
  const std::string_view point = Trim(text.substr(0, at));
  if (!IsBoardPoint(point)) return std::nullopt;
  if (at == std::string_view::npos) return WirePosition{std::string(point), 0};
  const auto read = Number(Trim(text.substr(at + 1)), 0, 0xFFFFFFFF);
  if (!read) return std::nullopt;
  return WirePosition{std::string(point), *read};
}

std::string Name(const int& signal) {
  return std::string(protocol::SignalName(signal));
}

Key WireKey() {
  Key key =
      ListKey<WirePosition>("x1_wire", &BoardWiring::x1Wire, Position, [](const WirePosition& w) {
        return w.fromRead == 0 ? w.point : w.point + " @ " + std::to_string(w.fromRead);
      });
  // The list reader is kept in its own copy because key.read is about to be replaced by a reader
  // that calls it.
  const auto readList = key.read;
  key.read = [readList](BoardProfile& p, std::string_view v) {
    if (!readList(p, v)) return false;
    const auto& wire = p.wiring.x1Wire;
    // Each position must start at a later read than the one before it: "X2:6, X2:7 @ 24" passes,
    // "X2:6 @ 5, X2:7 @ 5" fails. The list is already in the profile when this fails, but the
    // failed key refuses the whole parse.
    for (std::size_t i = 1; i < wire.size(); ++i) {
      if (wire[i].fromRead <= wire[i - 1].fromRead) return false;
    }
    return true;
  };
  return key;
}

// Every key, in the order the profile is written.
const std::vector<Key>& Keys() {
  using platform::OpenRefusal;
  // Built once on first use; FindKey hands out pointers into this const static vector, and
  // WriteBoardProfile writes the keys in this order.
  static const std::vector<Key> keys{
      WordKey<BoardTransport>("transport", &BoardProfile::transport,
                              {{"winusb", BoardTransport::kWinUsb},
                               {"mchp", BoardTransport::kMchp},
                               {"d2xx", BoardTransport::kD2xx},
                               {"lpt", BoardTransport::kLpt}}),
      TextKey("product", &BoardProfile::product),
      TextKey("signature", &BoardProfile::signature, 3),
      NumberKey("hardware_id", &BoardProfile::hardwareId, 0xFF),
      NumberKey("firmware_version", &BoardProfile::firmwareVersion, 0xFFFF, Radix::kHex4),
      NumberKey("firmware_build", &BoardProfile::firmwareBuild, 0xFF),
      NumberKey("boot_version", &BoardProfile::bootVersion, 0xFF, Radix::kHex2),
      NumberKey("status", &BoardProfile::status, 0xFF),
      NumberKey("chip_set", &BoardProfile::chipSet, 0xFF),
      NumberKey("date_a", &BoardProfile::dateA, 0xFFFF, Radix::kHex4),
      NumberKey("date_b", &BoardProfile::dateB, 0xFFFF, Radix::kHex4),
      Key{"notice",
          [](BoardProfile& p, std::string_view v) {
            // Any number of bytes, none included, written back as two-digit hex so the bytes read
            // back exactly.
            auto bytes = HexBytes(v);
            if (bytes) p.notice = std::move(*bytes);
            return bytes.has_value();
          },
          [](const BoardProfile& p) { return std::optional(HexBytesText(p.notice)); }},
      NumberKey("frec", &BoardProfile::frec, 0xFF),
      Key{"reply5",
          [](BoardProfile& p, std::string_view v) {
            const auto bytes = HexBytes(v);
            // Exactly four bytes, the size of reply5; any other count fails the key rather than
            // being padded or cut.
            if (!bytes || bytes->size() != 4) return false;
            std::copy(bytes->begin(), bytes->end(), p.reply5.begin());
            return true;
          },
          [](const BoardProfile& p) { return std::optional(HexBytesText(p.reply5)); }},
      WordKey<bool>("x1", &BoardProfile::x1High, {{"high", true}, {"low", false}}),
      WireKey(),
      Key{"x1_wire_walk",
          [](BoardProfile& p, std::string_view v) {
            // The reader takes 1 to 1000000, and isSet treats 0 as unset, so a walkReads of 0 is
            // never written.
            const auto reads = Number(v, 1, 1000000);
            if (reads) p.wiring.walkReads = *reads;
            return reads.has_value();
          },
          [](const BoardProfile& p) { return std::optional(std::to_string(p.wiring.walkReads)); },
          [](const BoardProfile& p) { return p.wiring.walkReads != 0; }},
      ListKey<std::string>("wiring_open", &BoardWiring::open, Point,
                           [](const std::string& p) { return p; }),
      ListKey<std::pair<std::string, std::string>>(
          "wiring_swapped", &BoardWiring::swapped, PointPair,
          [](const auto& pair) { return pair.first + " " + pair.second; }),
      ListKey<std::pair<int, int>>(
          "wiring_bridged", &BoardWiring::bridged, SignalPair,
          [](const auto& pair) { return Name(pair.first) + " " + Name(pair.second); }),
      ListKey<int>("wiring_stuck_low", &BoardWiring::stuckLow, SignalByName, Name),
      ListKey<int>("wiring_stuck_high", &BoardWiring::stuckHigh, SignalByName, Name),
      ListKey<std::uint32_t>(
          "x1_flip", &BoardWiring::flippedReads,
          [](std::string_view v) { return Number(v, 0, 0xFFFFFFFF); },
          [](const std::uint32_t& read) { return std::to_string(read); }),
      Key{"x1_fight",
          [](BoardProfile& p, std::string_view v) {
            // Only "high" or "low"; isSet writes the key only when fightHigh is true, so a false
            // fightHigh shows as no x1_fight line.
            const auto high = Flag(v, "high", "low");
            if (high) p.wiring.fightHigh = *high;
            return high.has_value();
          },
          [](const BoardProfile& p) {
            return std::optional<std::string>(p.wiring.fightHigh ? "high" : "low");
          },
          [](const BoardProfile& p) { return p.wiring.fightHigh; }},
      YesNoKey("silent", &BoardProfile::silent),
      OptionalNumberKey("answer_limit", &BoardProfile::answerLimit),
      NumberKey("answer_delay_ms", &BoardProfile::answerDelayMs, 600000),
      NumberKey("answer_chunk", &BoardProfile::answerChunk, 4096),
      WordKey<OpenRefusal>("refuse_open", &BoardProfile::refuseOpen,
                           {{"no", OpenRefusal::kNone},
                            {"permission", OpenRefusal::kNoPermission},
                            {"busy", OpenRefusal::kBusy},
                            {"gone", OpenRefusal::kNotFound}}),
      // A base the scan lists (512 or more) whose registers up to
      // base + 0x402 all have 16-bit addresses.
      NumberKey("lpt_base", &BoardProfile::lptBase, 0xFFFF - 0x402, Radix::kHex3, 512),
      YesNoKey("lpt_readback_aa", &BoardProfile::lptReadbackAa),
      YesNoKey("lpt_busy_at_open", &BoardProfile::lptBusyAtOpen),
      NumberKey("lpt_answer_poll", &BoardProfile::lptAnswerPoll, 0xFFFFFFFF),
      YesNoKey("lpt_request_held", &BoardProfile::lptRequestHeld),
      OptionalNumberKey("lpt_request_at", &BoardProfile::lptRequestAt),
      YesNoKey("lpt_request_stuck", &BoardProfile::lptRequestStuck),
      OptionalNumberKey("lpt_ack_limit", &BoardProfile::lptAckLimit),
  };
  return keys;
}

const Key* FindKey(std::string_view name) {
  // Linear search by exact name; nullptr for an unknown name, which ParseBoardProfile reports with
  // the line.
  const auto& keys = Keys();
  const auto key =
      std::find_if(keys.begin(), keys.end(), [name](const Key& k) { return k.name == name; });
  return key != keys.end() ? &*key : nullptr;
}

}  // namespace

std::vector<std::uint8_t> TolvaNotice() {
  // Two fixed leading bytes, then the 29 characters of kNoticeText with no 0 after them, 31 bytes
  // in all.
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
  // std::less<> lets find take the string_view key without building a std::string; the stored line
  // number is cited when the key comes again.
  std::map<std::string, std::size_t, std::less<>> seen;  // key: its line
  std::size_t lineNumber = 0;
  // Lines split on '\n' only, numbered from 1; a text ending in '\n' stops there without counting
  // an empty last line, and a '\r' before '\n' is removed by Trim.
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    const std::string_view line = Trim(raw);
    // A '#' only starts a comment as the line's first non-blank character; "product = abc # x"
    // sets product to "abc # x".
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    // The split is at the first '=', so a value may hold '=': "product = a=b" sets product to
    // "a=b".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return {std::nullopt, where + "expected key = value"};
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    const Key* known = FindKey(key);
    if (known == nullptr) {
      return {std::nullopt, where + "unknown key '" + platform::QuotedText(key) + "'"};
    }
    // Checked after the unknown-key test and before reading, so a key given twice is refused even
    // when both values are good.
    if (const auto first = seen.find(key); first != seen.end()) {
      return {std::nullopt, where + "duplicate key " + std::string(key) + " (first on line " +
                                std::to_string(first->second) + ")"};
    }
    seen.emplace(key, lineNumber);
    // Each value goes into the profile when its line is read, but the profile is returned only
    // after every line passes; on a failure the partly filled one is dropped.
    if (!known->read(profile, value)) {
      return {std::nullopt,
              where + "bad value '" + platform::QuotedText(value) + "' for " + std::string(key)};
    }
  }
  // Keys that never appear keep BoardProfile's defaults, so an empty or all-comment text gives the
  // default profile.
  return {profile, {}};
}

std::optional<std::string> WriteBoardProfile(const BoardProfile& profile) {
  std::string text;
  // One "name = value" line per key in Keys order; the first value with no read-back text makes
  // the result nothing, never a partial text.
  for (const Key& key : Keys()) {
    if (!key.isSet(profile)) continue;
    const auto value = key.write(profile);
    if (!value) return std::nullopt;
    text += std::string(key.name) + " = " + *value + "\n";
  }
  return text;
}

// A profile is a regular file of at most kMaxProfileBytes: a directory, a
// device such as /dev/zero or a pipe is refused before anything is read.
ProfileResult LoadBoardProfile(const std::string& path) {
  const std::string shown = platform::QuotedPath(path);
  std::error_code error;
  // The non-throwing overload reports failure through error; status follows symbolic links, so a
  // link to a regular file is taken, and a missing file and an unreadable path give the same
  // message.
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) {
    return {std::nullopt, "cannot read the board profile " + shown};
  }
  if (!std::filesystem::is_regular_file(status)) {
    return {std::nullopt, "the board profile " + shown + " is not a regular file"};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return {std::nullopt, "cannot read the board profile " + shown};
  // One byte past the limit is read: a file of exactly 64 KiB (65536 bytes) fits, while a larger
  // one fills all 65537 and is refused without reading the rest.
  std::string text(kMaxProfileBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Reaching the end of a short file sets eof and fail but not bad, so only bad counts as a read
  // error; gcount then gives the bytes actually read.
  if (file.bad()) return {std::nullopt, "cannot read the board profile " + shown};
  text.resize(static_cast<std::size_t>(file.gcount()));
  if (text.size() > kMaxProfileBytes) {
    return {std::nullopt, "the board profile " + shown + " is larger than " +
                              std::to_string(kMaxProfileBytes / 1024) + " KiB"};
  }
  auto result = ParseBoardProfile(text);
  // The parse error already starts with "line N: "; the quoted path goes in front of it.
  if (!result.profile) result.error = shown + ": " + result.error;
  return result;
}

}  // namespace tolva::sim
