// UTF-8 <-> UTF-16 at the edge of the Win32 "W" functions.

#include "platform/windows/wide_text.h"

#include <gtest/gtest.h>

#include "platform/registry_string_value.h"

namespace tolva::platform {
namespace {

TEST(WideText, RoundTripsEveryPlane) {
  // o-umlaut (2 bytes), euro sign (3 bytes), electric plug U+1F50C (4 bytes, a surrogate pair).
  const std::string utf8 = "P\xC3\xB6rt \xE2\x82\xAC \xF0\x9F\x94\x8C";
  const std::wstring utf16 = L"P\u00F6rt \u20AC \xD83D\xDD0C";
  EXPECT_EQ(WideFromUtf8(utf8), utf16);
  EXPECT_EQ(Utf8FromWide(utf16), utf8);
  EXPECT_EQ(WideFromUtf8(""), std::wstring());
  EXPECT_EQ(Utf8FromWide(L""), "");
}

// A name that cannot be passed whole must not reach the system as another name.
TEST(WideText, RefusesTextTheSystemWouldReadDifferently) {
  const std::string refused[] = {
      "\xC3",                  // truncated sequence
      {'a', '\xFF', 'b'},      // a byte that never occurs in UTF-8
      "\xC0\xAF",              // overlong "/"
      "\xED\xA0\x80",          // an encoded surrogate
      std::string("A\0B", 3),  // a zero would end the name at "A"
  };
  for (const std::string& text : refused) {
    EXPECT_EQ(WideFromUtf8(text), std::nullopt) << "input of " << text.size() << " bytes";
  }
}

TEST(WideText, UnpairedSurrogateBecomesReplacementCharacter) {
  const std::wstring loneHighSurrogate{L'a', L'\xD800', L'b'};
  EXPECT_EQ(Utf8FromWide(loneHighSurrogate), std::string("a\xEF\xBF\xBD") + 'b');
}

// The portable conversion that registry values go through gives what the
// system's own gives, unpaired surrogates included.
TEST(WideText, PortableConversionAgreesWithTheSystem) {
  const std::wstring texts[] = {
      L"",
      L"LPT1",
      L"P\u00F6rt \u20AC",
      L"\xD83D\xDD0C",
      L"a\xD800"
      L"b",
      L"\xDC00",
      L"a\xDBFF",
      L"\xDD0C\xD83D",
      L"\xD83D\xD83D\xDD0C",
      L"\xFFFD\xFFFF",
  };
  for (const std::wstring& text : texts) {
    const std::u16string utf16(text.begin(), text.end());
    EXPECT_EQ(Utf8FromUtf16(utf16), Utf8FromWide(text)) << "input of " << text.size() << " units";
  }
}

}  // namespace
}  // namespace tolva::platform
