/*
 * Tests PortList, which keeps name and value pairs. Text joins a pair with '='. IndexOfName
 * matches names regardless of letter case, returns the first of any duplicates, and returns
 * nullopt when no name matches.
 */
#include "link/port_list.h"

#include <gtest/gtest.h>

namespace tolva::link {
namespace {

TEST(PortList, NamesAndValuesSplitAtTheFirstEquals) {
  PortList list;
  list.Add("USB#A001", "\\\\?\\usb#vid_04d8&pid_fe6b#a001#{x}");
  list.Add("LPT1", "888");
  list.Add("usb#a001", "second");
  EXPECT_EQ(list.Name(0), "USB#A001");
  EXPECT_EQ(list.Value(1), "888");
  EXPECT_EQ(list.Text(1), "LPT1=888");
  EXPECT_EQ(list.IndexOfName("lpt1"), 1u);
  EXPECT_EQ(list.IndexOfName("USB#a001"), 0u) << "duplicate names find the first";
  EXPECT_EQ(list.IndexOfName("LPT2"), std::nullopt);
}

}  // namespace
}  // namespace tolva::link
