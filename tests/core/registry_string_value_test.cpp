// REG_SZ bytes as the program reads them: UTF-16LE up to the first zero
// character, as UTF-8.

#include "platform/registry_string_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolva::platform {
namespace {

// Each UTF-16 unit is stored low byte first, as REG_SZ data is laid out.
std::vector<std::uint8_t> Bytes(std::u16string_view text) {
  std::vector<std::uint8_t> bytes;
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

// Appends one byte, which gives the odd byte counts the cases need.
std::vector<std::uint8_t> WithByte(std::vector<std::uint8_t> bytes, std::uint8_t byte) {
  bytes.push_back(byte);
  return bytes;
}

TEST(RegistryStringValue, TextUpToTheFirstZeroCharacter) {
  using namespace std::string_view_literals;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> stored;
    std::string text;
  };
  for (const Case& c : {
           // The sv suffix keeps embedded zeros, because a plain u"..." literal passed as a
           // pointer would stop at its first zero. Decoding stops at the first zero unit, and a
           // trailing odd byte is ignored, so a lone byte gives "". The pair {0x00, 0x04} is
           // U+0400 (D0 80), not a terminator. A surrogate without its partner, including one cut
           // off by the terminator, becomes U+FFFD (EF BF BD). Adjacent literals such as
           // u"a\xD800" u"b" stop 'b' from being read as another hex digit of the escape.
           Case{"with terminator", Bytes(u"LPT1\0"sv), "LPT1"},
           Case{"without terminator", Bytes(u"LPT1"), "LPT1"},
           Case{"embedded zero", Bytes(u"LPT1\0LPT2\0"sv), "LPT1"},
           Case{"odd byte count", WithByte(Bytes(u"LPT1"), 'x'), "LPT1"},
           Case{"odd byte after the terminator", WithByte(Bytes(u"A\0"sv), 'x'), "A"},
           Case{"a zero low byte is not a zero character", {0x00, 0x04, 0x00, 0x00}, "\xD0\x80"},
           Case{"single byte", {'L'}, ""},
           Case{"empty", {}, ""},
           Case{"only a terminator", {0, 0}, ""},
           Case{"two and three bytes of UTF-8", Bytes(u"P\u00F6rt \u20AC"),
                "P\xC3\xB6rt \xE2\x82\xAC"},
           Case{"surrogate pair", Bytes(u"\U0001F50C\0"sv), "\xF0\x9F\x94\x8C"},
           Case{"highest pair", Bytes(u"\U0010FFFF"), "\xF4\x8F\xBF\xBF"},
           Case{"lone high surrogate",
                Bytes(u"a\xD800"
                      u"b"),
                "a\xEF\xBF\xBD"
                "b"},
           Case{"lone low surrogate", Bytes(u"\xDC00"), "\xEF\xBF\xBD"},
           Case{"high surrogate at the end", Bytes(u"a\xDBFF"), "a\xEF\xBF\xBD"},
           Case{"high surrogate before the terminator", Bytes(u"\xD83D\0\xDD0C"sv), "\xEF\xBF\xBD"},
           Case{"pair in reverse order", Bytes(u"\xDD0C\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD"},
           Case{"two high surrogates, then a low one", Bytes(u"\xD83D\xD83D\xDD0C"),
                "\xEF\xBF\xBD\xF0\x9F\x94\x8C"},
       }) {
    EXPECT_EQ(TextOfStringValue(c.stored), c.text) << c.name;
  }
}

}  // namespace
}  // namespace tolva::platform
