#pragma once

// The connection doctor's table tests: a machine state changed from a healthy
// one, and the finding it must give, checked in English as the command line
// prints it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "protocol/connection_doctor.h"
#include "protocol/english_texts.h"
#include "protocol/report_texts.h"

namespace tolva::protocol {

class DoctorInEnglish : public ::testing::Test {
 protected:
  void SetUp() override { UseTranslator(&EnglishTexts()); }
  void TearDown() override { UseTranslator(nullptr); }
};

template <typename Facts>
struct DoctorCase {
  const char* state;
  std::function<void(Facts&)> change;
  const char* check;  // the finding's check begins so
  FindingVerdict verdict;
  const char* found;  // words of what was found
  const char* fix;    // words of the fix ("" : no fix)
};

// The case's finding is among `findings` with its words, and the findings
// hold a problem exactly when the case's finding is one.
template <typename Facts>
void ExpectFinding(const std::vector<Finding>& findings, const DoctorCase<Facts>& c) {
  SCOPED_TRACE(c.state);
  const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
    return f.check.rfind(c.check, 0) == 0 && f.verdict == c.verdict;
  });
  ASSERT_NE(found, findings.end())
      << "no finding " << c.check << " " << FindingVerdictName(c.verdict);
  EXPECT_NE(found->found.find(c.found), std::string::npos) << found->found;
  if (*c.fix == '\0') {
    EXPECT_TRUE(found->fix.empty()) << found->fix;
  } else {
    EXPECT_NE(found->fix.find(c.fix), std::string::npos) << found->fix;
  }
  EXPECT_EQ(HasProblem(findings), c.verdict == FindingVerdict::kProblem);
}

}  // namespace tolva::protocol
