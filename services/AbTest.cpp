/*
 * Assigns the player a test letter and a matching group number. InstallInit must have left its
 * mark before LoginInit runs, or the player is treated as older than the test.
 */
#include "services/AbTest.h"

#include <charconv>

#include "base/PerRun.h"
#include "engine/core/Prefs.h"
#include "native/BZNative.h"
#include "services/Common.h"

namespace {
struct Statics {
  bool isOpen = false;
  std::vector<float> probabilities{1.0f};
  std::string confVersion;
  std::string abType;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}
}  // namespace

bool& AbTest::IsOpenABTest() { return S().isOpen; }
std::vector<float>& AbTest::GroupNumProbability() { return S().probabilities; }
std::string& AbTest::confVersion() { return S().confVersion; }
std::string& AbTest::ABTYPE() { return S().abType; }

void AbTest::InstallInit() {
  if (!IsOpenABTest()) return;
  engine::Prefs::SetInt(ABTESTSIGN, 1);
  engine::Prefs::Save();
}

bool AbTest::IsGrouping() { return !Common::IsAuditPackage(); }

std::string AbTest::ASCIIToChar(int code) {
  if (code < a_ASCII || code > z_ASCII) return "a";
  return std::string(1, static_cast<char>(code));
}

void AbTest::LoginInit() {
  // A letter already set means the group was picked earlier, so it is kept.
  if (!IsOpenABTest() || !ABTYPE().empty()) return;
  // A single entry of 1 or more is a number of equal groups; otherwise the entries are shares.
  // With {3} the groups are 0 to 2, and an older player gets 3, the letter "d".
  const auto& p = GroupNumProbability();
  int group = 0;
  if (engine::Prefs::GetInt(ABTESTSIGN, 0) == 0) {
    // A player from before the test: the letter after the last group.
    if (IsGrouping()) group = (p.size() == 1 && p[0] >= 1.0f) ? static_cast<int>(p[0]) : static_cast<int>(p.size());
  } else if (IsGrouping()) {
    const std::string id = BRISEL::BZNative::Instance().GetDeviceUID();
    const std::string tail = id.size() > 6 ? id.substr(id.size() - 6) : id;
    long long h = 0;
    // Reads up to the first character that is not a hex digit; with none at the start the value
    // becomes 0.
    auto r = std::from_chars(tail.data(), tail.data() + tail.size(), h, 16);
    if (tail.empty() || r.ec != std::errc()) h = 0;
    if (p.size() == 1 && p[0] >= 1.0f) {
      group = static_cast<int>(h % static_cast<long long>(p[0]));
    } else {
      // For shares {0.5, 0.5}, a remainder of 70 draws 0.7, passes the first sum of 0.5 and lands
      // in group 1.
      const float draw = static_cast<float>(h % 100) * 0.01f;
      float sum = 0.0f;
      group = -1;
      for (std::size_t i = 0; i < p.size(); ++i) {
        sum += p[i];
        if (draw <= sum) {
          group = static_cast<int>(i);
          break;
        }
      }
      // The shares added up to less than the draw, so no group is set.
      if (group < 0) return;
    }
  }
  ABTYPE() = ASCIIToChar(a_ASCII + group);
  confVersion() = std::to_string(group);
}
