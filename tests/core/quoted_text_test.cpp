// Outside input as messages quote it.

#include "platform/quoted_text.h"

#include <gtest/gtest.h>

namespace tolva::platform {
namespace {

// Printable ASCII and well-formed UTF-8 stay, and so does a backslash. Control bytes, DEL, C1
// controls, overlong forms, surrogates, cut-short sequences and stray bytes each become \xHH in
// upper-case hex.
TEST(QuotedText, KeepsPrintableTextAndEscapesTheRest) {
  EXPECT_EQ(QuotedText("maybe"), "maybe");
  EXPECT_EQ(QuotedText("Низкий"), "Низкий");  // well-formed UTF-8 letters stay
  EXPECT_EQ(QuotedText("\x1B[31mred"), "\\x1B[31mred");
  EXPECT_EQ(QuotedText(std::string_view("a\0b", 3)), "a\\x00b");
  EXPECT_EQ(QuotedText("C:\\Users\\a.profile"), "C:\\Users\\a.profile");
  EXPECT_EQ(QuotedText("\xC2\x9B"
                       "2J"),
            "\\xC2\\x9B2J");                                 // a C1 control
  EXPECT_EQ(QuotedText("\xC0\xAF"), "\\xC0\\xAF");           // an overlong form
  EXPECT_EQ(QuotedText("\xED\xA0\x80"), "\\xED\\xA0\\x80");  // a surrogate
  EXPECT_EQ(QuotedText("\xD0"), "\\xD0");                    // cut short
  EXPECT_EQ(QuotedText("\x7F\xFF"), "\\x7F\\xFF");
}

TEST(QuotedText, IsBoundedInCharacters) {
  EXPECT_EQ(QuotedText(std::string(40, 'x')), std::string(40, 'x'));
  // The limit is 40 characters, not bytes: 50 two-byte "ж" keep 40 plus "...". Each escaped byte
  // counts as one character but takes 4 bytes of output, so the result is 40*4+3 = 163 bytes.
  // QuotedPath allows 200 characters.
  EXPECT_EQ(QuotedText(std::string(41, 'x')), std::string(40, 'x') + "...");
  std::string cyrillic;
  for (int i = 0; i < 50; ++i) cyrillic += "ж";
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "ж";
  EXPECT_EQ(QuotedText(cyrillic), forty + "...");
  EXPECT_EQ(QuotedText(std::string(1000000, '\x01')).size(), 40u * 4 + 3);
  EXPECT_EQ(QuotedPath(std::string(300, 'p')), std::string(200, 'p') + "...");
}

}  // namespace
}  // namespace tolva::platform
