/*
 * Checks that the catalogue maps a hardware id and chip set to a model name. Only hardware id 1
 * with chip set 10 gets the Tolva row's name, and every other pair gets the same fallback name.
 * When two rows match, the earlier row wins. A final test pins the fields of the first catalogue
 * row.
 */
#include "protocol/model_catalogue.h"

#include <gtest/gtest.h>

namespace tolva::protocol {
namespace {

TEST(FindModelName, MatchesChipSetAndHardwareSet) {
  struct Case {
    long long hardwareId;
    long long chipSet;
    const char* name;
  };
  for (const Case& c :
       {Case{1, 10, "Norvalis-Tolva"}, Case{2, 10, "Zezuda Model"}, Case{1, 11, "Zezuda Model"},
        Case{256, 10, "Zezuda Model"}, Case{257, 10, "Zezuda Model"},
        Case{-255, 10, "Zezuda Model"}, Case{0, 0, "Zezuda Model"}}) {
    // 257 and -255 share their low eight bits with 1, yet neither matches, so the id is not cut to
    // its low byte.
    EXPECT_EQ(FindModelName(c.hardwareId, c.chipSet), c.name) << c.hardwareId << "/" << c.chipSet;
  }
}

TEST(FindModelName, TheEarlierOfTwoMatchingRowsWins) {
  // Two copies of the Tolva row. The second also takes hardware id 7, so id 1 matches both rows
  // and id 7 only the second.
  std::array<TNorvalisCpu, 2> rows{ModelCatalogue()[0], ModelCatalogue()[0]};
  rows[0].Name = "First";
  rows[1].Name = "Second";
  rows[1].Hardware.set(7);
  EXPECT_EQ(FindModelName(1, 10, rows), "First");
  EXPECT_EQ(FindModelName(7, 10, rows), "Second");
}

TEST(ModelCatalogue, TheTolvaRow) {
  const TNorvalisCpu& tolva = ModelCatalogue()[0];
  EXPECT_STREQ(tolva.Fidx, "TV");
  // Exactly one Frec value is set, 48, the same value the identification reads back from the
  // board.
  EXPECT_TRUE(tolva.Frec.test(48));
  EXPECT_EQ(tolva.Frec.count(), 1u);
  EXPECT_EQ(tolva.FlashSize, 32768);
  EXPECT_TRUE(tolva.BootIntf.test(bitfBOOT));
  EXPECT_EQ(tolva.KeyReg, nvkrDIR);
}

}  // namespace
}  // namespace tolva::protocol
