// Device attribute text as Linux shows it, turned into values.

#include "platform/sysfs_attribute_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tolva::platform {
namespace {

using namespace std::string_literals;

// UsbIdFromAttribute reads hexadecimal text and may take an optional 0x or 0X prefix, blanks and
// tabs around the digits, and any number of leading zeros. It refuses a sign, an inner blank,
// trailing letters, a second prefix, a bare prefix, empty text, and any value above 0xFFFF.
TEST(SysfsAttributeText, UsbIds) {
  struct Case {
    std::string text;
    std::optional<std::uint16_t> id;
  };
  for (const Case& c : {
           // Only the text before a zero byte is read. So "0403\0ff" gives 0x0403, and a leading
           // zero byte leaves empty text, which is refused.
           Case{"0403\n", 0x0403},  // as sysfs writes it
           Case{"0403", 0x0403},
           Case{"6015\r\n", 0x6015},
           Case{"0x6015", 0x6015},
           Case{"0XaBcD", 0xABCD},
           Case{" \t04d8 \n", 0x04D8},
           Case{"ffff", 0xFFFF},
           Case{"10000", std::nullopt},  // beyond 16 bits
           Case{"fffffffffffffffffffff", std::nullopt},
           Case{std::string(1000, '0') + "1", 0x0001},
           Case{"", std::nullopt},
           Case{"\n", std::nullopt},
           Case{"0x", std::nullopt},
           Case{"0x0x1", std::nullopt},
           Case{"-1", std::nullopt},
           Case{"+403", std::nullopt},
           Case{"04 03", std::nullopt},
           Case{"0403zz", std::nullopt},
           Case{"04\xC3\xA9", std::nullopt},
           Case{"0403\0ff"s, 0x0403},  // the text ends at its zero byte
           Case{"\0"s
                "0403",
                std::nullopt},
       }) {
    // The input is quoted in the failure message, so a failing row can be found among the others.
    EXPECT_EQ(UsbIdFromAttribute(c.text), c.id) << '"' << c.text << '"';
  }
}

// TextFromAttribute strips only the trailing line breaks (\r and \n, however many). Blanks and
// tabs before them are kept, and the text is cut at its first zero byte.
TEST(SysfsAttributeText, Texts) {
  struct Case {
    std::string text;
    std::string value;
  };
  for (const Case& c : {
           Case{"A6008isP\n", "A6008isP"},
           Case{"A6008isP", "A6008isP"},
           Case{"two lines\r\n\n", "two lines"},
           Case{" blanks kept \t\n", " blanks kept \t"},
           Case{"", ""},
           Case{"\n", ""},
           Case{"ab\0cd\n"s, "ab"},
           Case{"\xFF\xFE\xC3(\n", "\xFF\xFE\xC3("},  // bytes that are not UTF-8 pass as they are
           Case{std::string(100000, 's') + "\n", std::string(100000, 's')},
       }) {
    // Only the first 20 bytes are quoted, so the 100000-byte case does not flood the failure
    // output.
    EXPECT_EQ(TextFromAttribute(c.text), c.value) << '"' << c.text.substr(0, 20) << '"';
  }
}

// ParportBaseFromText takes the first field, the decimal digits before a tab, blank or line break,
// after skipping leading blanks. The range is 0 up to 4294967295, so one more is refused. A minus
// sign, hexadecimal and trailing letters are refused, and a zero byte ends the text.
TEST(SysfsAttributeText, ParallelPortBases) {
  struct Case {
    std::string text;
    std::optional<std::uint32_t> base;
  };
  for (const Case& c : {
           Case{"888\t1912\n", 888},  // as the parport driver writes it
           Case{"888", 888},
           Case{"  632 1656", 632},
           Case{"4294967295\n", 0xFFFFFFFF},
           Case{"4294967296\n", std::nullopt},
           Case{"", std::nullopt},
           Case{"\n", std::nullopt},
           Case{"-1\t0\n", std::nullopt},
           Case{"0x378\n", std::nullopt},
           Case{"888abc", std::nullopt},
           Case{"888\0"
                "1"s,
                888},
       }) {
    EXPECT_EQ(ParportBaseFromText(c.text), c.base) << '"' << c.text << '"';
  }
}

// ParportNumberFromName accepts exactly the lowercase word parport followed by decimal digits with
// a value of 0 to 255. A sign, blank, dot suffix, other case or other prefix is refused.
TEST(SysfsAttributeText, ParallelPortNames) {
  struct Case {
    std::string name;
    std::optional<int> number;
  };
  for (const Case& c : {
           Case{"parport0", 0},
           Case{"parport3", 3},
           Case{"parport255", 255},
           Case{"parport256", std::nullopt},
           Case{"parport", std::nullopt},
           Case{"parport_pc", std::nullopt},  // the driver, not a port
           Case{"parport0.0", std::nullopt},  // a device on the port
           Case{"parport-1", std::nullopt},
           Case{"parport+1", std::nullopt},
           Case{"parport 1", std::nullopt},
           Case{"Parport1", std::nullopt},
           Case{"lp0", std::nullopt},
           Case{"", std::nullopt},
       }) {
    EXPECT_EQ(ParportNumberFromName(c.name), c.number) << '"' << c.name << '"';
  }
}

}  // namespace
}  // namespace tolva::platform
