// The virtual board's firmware: exact reply byte counts, the state the
// commands set, and its profile file.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "sim/board_profile.h"
#include "sim/virtual_board.h"

namespace tolva::sim {
namespace {

// Feeds one command to the board, offers a 200-byte buffer, and trims the reply to the count Send
// returns. The largest reply in these tests is 32 bytes, so the buffer never cuts one.
std::vector<std::uint8_t> Exchange(VirtualBoard& board, std::vector<std::uint8_t> command) {
  board.Receive(command);
  std::vector<std::uint8_t> reply(200);
  reply.resize(board.Send(reply));
  return reply;
}

// The board is built from a default profile. Each row pairs a command with the exact byte count of
// its reply, including the commands that answer with nothing; the first command byte is quoted on
// failure.
TEST(VirtualBoard, RepliesWithExactlyTheCountsOfTheCommandContract) {
  struct Case {
    std::vector<std::uint8_t> command;
    std::size_t replyBytes;
  };
  VirtualBoard board({});
  for (const Case& c : {Case{{0x00}, 14}, Case{{0x01}, 32}, Case{{0x07}, 1}, Case{{0x05}, 4},
                        Case{{0x49, 12}, 1}, Case{{0x04}, 0}, Case{{0x14, 0x70, 0x91}, 0},
                        Case{{0x16, 0x01, 0x02}, 0}, Case{{0x43, 14, 4}, 0}}) {
    EXPECT_EQ(Exchange(board, c.command).size(), c.replyBytes) << int(c.command[0]);
  }
}

// The default profile gives the full 14-byte identity.
TEST(VirtualBoard, IdentityStopsWhereTheProfileMakesIt) {
  const std::vector<std::uint8_t> healthy{'T',  'V', 'X', 1,    0x01, 0x02, 3,
                                          0x21, 0,   10,  0x8C, 0x3A, 0x8C, 0x3A};
  VirtualBoard tolva({});
  EXPECT_EQ(Exchange(tolva, {0x00}), healthy);

  // A signature other than the default stops the identity after its first 7 bytes.
  BoardProfile foreign;
  foreign.signature = "TVY";
  VirtualBoard other(foreign);
  EXPECT_EQ(Exchange(other, {0x00}), (std::vector<std::uint8_t>{'T', 'V', 'Y', 1, 0x01, 0x02, 3}));

  // A nonzero status stops the reply at 9 bytes, with the status as the last byte, index 8.
  BoardProfile busy;
  busy.status = 5;
  VirtualBoard troubled(busy);
  EXPECT_EQ(Exchange(troubled, {0x00}).size(), 9u);
  EXPECT_EQ(Exchange(troubled, {0x00})[8], 5);

  // The 32-byte reply to 0x01 is the 31 notice bytes followed by a zero byte.
  auto notice = Exchange(tolva, {0x01});
  EXPECT_EQ(notice.back(), 0);
  notice.pop_back();
  EXPECT_EQ(notice, TolvaNotice());
  EXPECT_EQ(notice.size(), 31u);
}

// Commands arrive split across Receive calls, so the board must join bytes across transfers. 0x14
// 0x70 | 0x91 sets Vcc to 0x7091, with the first value byte as the high byte. 0x43 14 | 4 sets pin
// 14 to mode 4, and 0x16 0x2E 0x2E sets Vpp.
TEST(VirtualBoard, CommandsSplitOverTransfersSetTheirState) {
  VirtualBoard board({});
  board.Receive(std::vector<std::uint8_t>{0x14, 0x70});
  board.Receive(std::vector<std::uint8_t>{0x91, 0x43, 14});
  board.Receive(std::vector<std::uint8_t>{4, 0x16, 0x2E, 0x2E});
  EXPECT_EQ(board.VccCode(), 0x7091);
  EXPECT_EQ(board.VppCode(), 0x2E2E);
  EXPECT_EQ(board.PinMode(14), 4);
  // In one transfer, 0x43 12 3 sets a pin mode without replying, then three 0x49 queries each add
  // one byte to a single 3-byte reply.
  EXPECT_EQ(Exchange(board, {0x43, 12, 3, 0x49, 12, 0x49, 39, 0x49, 13}),
            (std::vector<std::uint8_t>{1, 1, 0}))
      << "pin 12 high, X1 high, pin 13 low";
  board.SetX1High(false);
  EXPECT_EQ(Exchange(board, {0x49, 39}), std::vector<std::uint8_t>{0});
  // 0x04 clears both the pin modes and the Vcc code.
  Exchange(board, {0x04});
  EXPECT_EQ(board.PinMode(14), 0);
  EXPECT_EQ(board.VccCode(), 0);
  // The count is 8: the three split Receives, the three Receives made by Exchange, and the two
  // non-empty replies. The empty reply to 0x04 adds none.
  EXPECT_EQ(board.Log().size(), 8u) << "every transfer with bytes is logged";
}

// An answerLimit of 2 lets two replies through and empties every later one. A silent profile never
// answers, not even the identity.
TEST(VirtualBoard, SilentOrUnpluggedBoardsStopAnswering) {
  BoardProfile limited;
  limited.answerLimit = 2;
  VirtualBoard board(limited);
  EXPECT_EQ(Exchange(board, {0x07}).size(), 1u);
  EXPECT_EQ(Exchange(board, {0x07}).size(), 1u);
  EXPECT_EQ(Exchange(board, {0x07}).size(), 0u);
  BoardProfile silent;
  silent.silent = true;
  VirtualBoard quiet(silent);
  EXPECT_TRUE(Exchange(quiet, {0x00}).empty());
}

// Blank lines and lines starting with # are skipped. Numbers may be decimal or 0x hexadecimal,
// byte lists are hexadecimal pairs separated by blanks, and a text value runs to the end of its
// line.
TEST(BoardProfile, ReadsEveryKey) {
  const auto result = ParseBoardProfile(
      "# a D2XX board\n"
      "transport = d2xx\n"
      "product = KordUSB for Norvalis\n"
      "signature = TVY\n"
      "hardware_id = 2\nfirmware_version = 0x0304\nfirmware_build = 9\nboot_version = 0x12\n"
      "status = 1\nchip_set = 11\ndate_a = 100\ndate_b = 0xFFFF\n"
      "notice = 55 AA 41\nfrec = 47\nreply5 = 01 02 03 04\nx1 = low\n"
      "silent = yes\nanswer_limit = 7\n");
  ASSERT_TRUE(result.profile) << result.error;
  const BoardProfile& p = *result.profile;
  EXPECT_EQ(p.transport, BoardTransport::kD2xx);
  EXPECT_EQ(p.product, "KordUSB for Norvalis");
  EXPECT_EQ(p.signature, "TVY");
  EXPECT_EQ(p.firmwareVersion, 0x0304);
  EXPECT_EQ(p.dateB, 0xFFFF);
  EXPECT_EQ(p.notice, (std::vector<std::uint8_t>{0x55, 0xAA, 0x41}));
  EXPECT_EQ(p.reply5[3], 4);
  EXPECT_FALSE(p.x1High);
  EXPECT_TRUE(p.silent);
  EXPECT_EQ(p.answerLimit, 7u);
}

// Any bad line refuses the whole profile, and the error names the 1-based line and the key. A
// duplicate key also names the line of its first use. lpt_base is refused both at 511 and at
// 64510, and x1_wire is refused for an unknown connector, a position out of range, an offset of 0
// or an empty item.
TEST(BoardProfile, ABadLineRefusesTheWholeProfile) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c :
       {Case{"transport = winusb\nfoo = 1\n", "line 2: unknown key 'foo'"},
        Case{"\n\nsignature = TV\n", "line 3: bad value 'TV' for signature"},
        Case{"hardware_id = 256\n", "line 1: bad value '256' for hardware_id"},
        Case{"transport winusb\n", "line 1: expected key = value"},
        Case{"reply5 = 01 02 03\n", "line 1: bad value '01 02 03' for reply5"},
        Case{"notice = 55 GG\n", "line 1: bad value '55 GG' for notice"},
        Case{"lpt_base = 511\n", "line 1: bad value '511' for lpt_base"},
        Case{"lpt_base = 64510\n", "line 1: bad value '64510' for lpt_base"},
        Case{"lpt_request_held = maybe\n", "line 1: bad value 'maybe' for lpt_request_held"},
        Case{"x1 = low\nsilent = no\nx1 = high\n", "line 3: duplicate key x1 (first on line 1)"},
        Case{"silent = maybe\n", "line 1: bad value 'maybe' for silent"},
        Case{"x1_wire = X3:1\n", "line 1: bad value 'X3:1' for x1_wire"},
        Case{"x1_wire = X2:41\n", "line 1: bad value 'X2:41' for x1_wire"},
        Case{"x1_wire = X2:6, X2:7 @ 0\n", "line 1: bad value 'X2:6, X2:7 @ 0' for x1_wire"},
        Case{"x1_wire = X2:6, , X2:7 @ 5\n", "line 1: bad value 'X2:6, , X2:7 @ 5' for x1_wire"},
        Case{"wiring_bridged = MISO MISO\n", "line 1: bad value 'MISO MISO' for wiring_bridged"},
        Case{"wiring_stuck_low = D9\n", "line 1: bad value 'D9' for wiring_stuck_low"},
        Case{"wiring_swapped = X2:6\n", "line 1: bad value 'X2:6' for wiring_swapped"},
        // What the message quotes is bounded and shows no raw control byte.
        Case{"product = a\nfoo\x1B[2J = 1\n", "line 2: unknown key 'foo\\x1B[2J'"},
        Case{"signature = TV\x01\x02\n", "line 1: bad value 'TV\\x01\\x02' for signature"}}) {
    const auto result = ParseBoardProfile(c.text);
    EXPECT_FALSE(result.profile) << c.text;
    EXPECT_EQ(result.error, c.error);
  }
  // A missing file gives a "cannot read" error, and a directory is refused as not a regular file.
  EXPECT_NE(LoadBoardProfile("/nonexistent/board.profile").error.find("cannot read"),
            std::string::npos);
  const auto folder = LoadBoardProfile(::testing::TempDir());
  EXPECT_FALSE(folder.profile);
  EXPECT_NE(folder.error.find("is not a regular file"), std::string::npos) << folder.error;
}

TEST(BoardProfile, ParallelPortKeys) {
  const auto result = ParseBoardProfile(
      "transport = lpt\nlpt_base = 0x278\nlpt_readback_aa = yes\nlpt_busy_at_open = yes\n"
      "lpt_answer_poll = 100\nlpt_request_held = yes\nlpt_request_at = 3\n"
      "lpt_request_stuck = yes\nlpt_ack_limit = 9\n");
  ASSERT_TRUE(result.profile) << result.error;
  const BoardProfile& p = *result.profile;
  EXPECT_EQ(p.transport, BoardTransport::kLpt);
  EXPECT_EQ(p.lptBase, 0x278);
  EXPECT_TRUE(p.lptReadbackAa && p.lptBusyAtOpen && p.lptRequestHeld && p.lptRequestStuck);
  EXPECT_EQ(p.lptAnswerPoll, 100u);
  EXPECT_EQ(p.lptRequestAt, 3u);
  EXPECT_EQ(p.lptAckLimit, 9u);
}

// A quoted value is cut to its first 40 chars followed by "...".
TEST(BoardProfile, QuotesAreBoundedAndNulDoesNotCutThem) {
  const std::string line = "signature = " + std::string(100000, 'A') + "\n";
  const auto result = ParseBoardProfile(line);
  EXPECT_EQ(result.error, "line 1: bad value '" + std::string(40, 'A') + "...' for signature");
  // The view is built with an explicit length of 10, so the zero byte stays inside the value and
  // is quoted as \x00 instead of ending it.
  const auto nul = ParseBoardProfile(std::string_view("x1 = lo\0w\n", 10));
  EXPECT_EQ(nul.error, "line 1: bad value 'lo\\x00w' for x1");
}

// The three UTF-8 byte order mark bytes before the first key are skipped, so x1 is still read as a
// key.
TEST(BoardProfile, AByteOrderMarkIsSkipped) {
  const auto result = ParseBoardProfile("\xEF\xBB\xBFx1 = low\n");
  ASSERT_TRUE(result.profile) << result.error;
  EXPECT_FALSE(result.profile->x1High);
}

// Each spelling is parsed in a profile of its own, so no line repeats the silent key.
TEST(BoardProfile, YesNoTakesItsUsualSpellings) {
  for (const auto& [word, on] : std::vector<std::pair<std::string, bool>>{{"yes", true},
                                                                          {"true", true},
                                                                          {"on", true},
                                                                          {"1", true},
                                                                          {"no", false},
                                                                          {"false", false},
                                                                          {"off", false},
                                                                          {"0", false}}) {
    const auto result = ParseBoardProfile("silent = " + word + "\n");
    ASSERT_TRUE(result.profile) << word << ": " << result.error;
    EXPECT_EQ(result.profile->silent, on) << word;
  }
}

// A directory and, where it exists, /dev/zero are refused before any read.
TEST(BoardProfile, OnlyARegularFileOfAtMost64KiBIsRead) {
  EXPECT_NE(LoadBoardProfile(::testing::TempDir()).error.find(" is not a regular file"),
            std::string::npos);
#ifndef _WIN32
  EXPECT_EQ(LoadBoardProfile("/dev/zero").error,
            "the board profile /dev/zero is not a regular file");
#endif
  const std::string path = ::testing::TempDir() + "/large.profile";
  {
    std::ofstream file(path, std::ios::binary);
    // The "# " prefix and the final line push this file past kMaxProfileBytes, so it is refused
    // for its size alone.
    file << "# " << std::string(kMaxProfileBytes, '#') << "\nx1 = low\n";
  }
  EXPECT_NE(LoadBoardProfile(path).error.find("is larger than 64 KiB"), std::string::npos);
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // kMaxProfileBytes - 9 line breaks plus the 9 bytes of "x1 = low\n" make exactly
    // kMaxProfileBytes. The limit is inclusive: this file is read.
    file << std::string(kMaxProfileBytes - 9, '\n') << "x1 = low\n";
  }
  const auto atTheLimit = LoadBoardProfile(path);
  ASSERT_TRUE(atTheLimit.profile) << atTheLimit.error;
  EXPECT_FALSE(atTheLimit.profile->x1High);
  std::remove(path.c_str());
}

// An x1_wire item without "@" takes offset 0. WirePoint returns the last point whose offset is at
// or below the position, so 23 still falls on X2:6 and 24 moves to CPU:22. Wire names in
// wiring_bridged and wiring_stuck_high become the numbers the profile stores.
TEST(BoardProfile, WiringKeys) {
  const auto result = ParseBoardProfile(
      "x1_wire = X2:6, CPU:22 @ 24\nwiring_open = X2:12, X1:1\nwiring_swapped = X2:6 X2:7\n"
      "wiring_bridged = MOSI/RXD D2/X2\nwiring_stuck_low = D3\nwiring_stuck_high = D4, D5\n"
      "x1_flip = 3\nx1_fight = high\n");
  ASSERT_TRUE(result.profile) << result.error;
  const sim::BoardWiring& w = result.profile->wiring;
  EXPECT_EQ(w.x1Wire, (std::vector<sim::WirePosition>{{"X2:6", 0}, {"CPU:22", 24}}));
  EXPECT_EQ(w.open, (std::vector<std::string>{"X2:12", "X1:1"}));
  EXPECT_EQ(w.bridged, (std::vector<std::pair<int, int>>{{1, 7}}));
  EXPECT_EQ(w.stuckHigh, (std::vector<int>{9, 10}));
  EXPECT_TRUE(w.fightHigh);
  EXPECT_EQ(sim::WirePoint(w, 23), "X2:6");
  EXPECT_EQ(sim::WirePoint(w, 24), "CPU:22");
}

TEST(BoardProfile, ShippedProfilesRead) {
  for (const char* name : {"healthy-winusb", "healthy-d2xx", "foreign-model", "old-firmware",
                           "silent", "unplugged-after-identify", "x1-low", "healthy-lpt",
                           "lpt-busy-requests", "lpt-no-answer", "probe-moving", "wiring-faults"}) {
    // TOLVA_SOURCE_DIR is a string macro supplied by the build and joined to the path by literal
    // concatenation.
    const auto result =
        LoadBoardProfile(std::string(TOLVA_SOURCE_DIR "/sim/profiles/") + name + ".profile");
    EXPECT_TRUE(result.profile) << result.error;
  }
}

// Every shipped profile, written out, reads back as itself and writes the
// same text again.
TEST(BoardProfile, ShippedProfilesWriteBackAsTheyRead) {
  // Only the top level of the folder is listed and only .profile files are kept. The ASSERT stops
  // the test if none are found, so it cannot pass with nothing checked.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(TOLVA_SOURCE_DIR "/sim/profiles")) {
    if (entry.path().extension() == ".profile") files.push_back(entry.path());
  }
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const auto loaded = LoadBoardProfile(file.string());
    ASSERT_TRUE(loaded.profile) << loaded.error;
    // WriteBoardProfile returns an empty optional for a profile it cannot write.
    const auto text = WriteBoardProfile(*loaded.profile);
    ASSERT_TRUE(text);
    const auto again = ParseBoardProfile(*text);
    ASSERT_TRUE(again.profile) << again.error << "\n" << *text;
    EXPECT_TRUE(*again.profile == *loaded.profile) << *text;
    // The second write must give the same text as the first, so the written form is stable and not
    // only equal in value.
    EXPECT_EQ(WriteBoardProfile(*again.profile), text);
  }
}

// A value is written only when its text reads back as the same value.
TEST(BoardProfile, WritesOnlyValuesThatReadBack) {
  struct Case {
    const char* what;
    std::function<void(BoardProfile&)> change;
    bool written;
  };
  // The rows marked true must be written and read back equal. The rows marked false hold values
  // whose text would not survive reading back, such as a line break, a blank or tab at either end,
  // a 2-byte signature, a port base below 512, or a chunk above 4096.
  for (const Case& c : {
           Case{"blanks, = and # inside a text",
                [](BoardProfile& p) { p.product = "a = b #c\t\rd"; }, true},
           Case{"NUL and bytes that are not UTF-8",
                [](BoardProfile& p) { p.signature = std::string("\0\xFF\x01", 3); }, true},
           Case{"empty texts",
                [](BoardProfile& p) {
                  p.product.clear();
                  p.notice.clear();
                },
                true},
           Case{"numbers at their limits",
                [](BoardProfile& p) {
                  p.firmwareVersion = 0xFFFF;
                  p.lptBase = 512;
                  p.answerDelayMs = 600000;
                  p.lptAnswerPoll = 0xFFFFFFFF;
                  p.answerLimit = 0;
                  p.lptAckLimit = 0xFFFFFFFF;
                },
                true},
           Case{"a line break in a text", [](BoardProfile& p) { p.product = "a\nb"; }, false},
           Case{"a blank at a text's end", [](BoardProfile& p) { p.product = "a "; }, false},
           Case{"a tab at a text's start", [](BoardProfile& p) { p.signature = "\tTV"; }, false},
           Case{"a signature of 2 bytes", [](BoardProfile& p) { p.signature = "TV"; }, false},
           Case{"a port base below 512", [](BoardProfile& p) { p.lptBase = 511; }, false},
           Case{"chunks above 4096 bytes", [](BoardProfile& p) { p.answerChunk = 4097; }, false},
       }) {
    // Each row starts from a default profile, so only the one change it makes decides whether the
    // profile can be written.
    BoardProfile profile;
    c.change(profile);
    const auto text = WriteBoardProfile(profile);
    EXPECT_EQ(text.has_value(), c.written) << c.what;
    if (!text) continue;
    const auto again = ParseBoardProfile(*text);
    // Reading the text back must give a profile equal to the one written, field for field.
    EXPECT_TRUE(again.profile && *again.profile == profile) << c.what << "\n" << *text;
  }
}

}  // namespace
}  // namespace tolva::sim
