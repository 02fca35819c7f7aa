// Long random sessions of real user actions on the main window and its
// embedded oscilloscope, with the program's invariants checked after every
// action. A failure prints the seed and every action so far; the seed alone
// replays the session:
//   VELTRANE_SESSION_SEEDS=<seed>[,<seed>...] VELTRANE_SESSION_ACTIONS=<n> test_random_sessions
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/heap_in_use.h"
#include "support/resident_size.h"
#include "test_session_checker.h"
#include "test_session_driver.h"

namespace {

/// The seeds of the runs: six fixed ones, or those given to replay a case.
std::vector<std::uint32_t> SessionSeeds() {
  if (const char* given = std::getenv("VELTRANE_SESSION_SEEDS")) {
    std::vector<std::uint32_t> seeds;
    std::istringstream in(given);
    for (std::string item; std::getline(in, item, ',');)
      if (!item.empty()) seeds.push_back(std::uint32_t(std::stoul(item)));
    if (!seeds.empty()) return seeds;
  }
  return {1, 7, 42, 1234, 20240601, 4000000007u};
}

int SessionActions() {
  if (const char* given = std::getenv("VELTRANE_SESSION_ACTIONS")) return std::atoi(given);
  return 800;
}

class SessionTest : public MainWindowTest {
 protected:
  /// Room for one line of the replay list, more than the longest needs.
  static constexpr std::size_t kLineRoom = 112;

  /// Runs count actions with the seed and checks after each; stops at the
  /// first action after which something does not hold, with the replay list.
  /// Calls atAction(i) before action i, and once more at the end with
  /// i == count.
  template <typename AtAction>
  void RunSession(std::uint32_t seed, int count, AtAction&& atAction) {
    session::SessionDriver driver(*form, *form->Oscillo, seed);
    session::SessionChecker checker(*form);
    // The replay list, in storage taken and touched once, so that the
    // resident size measured over a session is the program's, not the list's.
    std::string lines;
    lines.assign(std::size_t(count) * kLineRoom, ' ');
    lines.clear();
    for (int i = 0; i < count; ++i) {
      atAction(i);
      checker.TakeBefore();
      const session::Performed done = driver.Next();
      lines += "  " + std::to_string(i + 1) + ". " + done.line + "\n";
      const std::vector<std::string> problems = checker.CheckAfter(done, recorder);
      recorder.errors.clear();
      recorder.messages.clear();
      recorder.opened.clear();
      if (!problems.empty()) {
        std::ostringstream report;
        report << "seed " << seed << ", after action " << (i + 1) << " of " << count << ":\n";
        for (const std::string& p : problems) report << "  - " << p << "\n";
        report << "actions (replay: VELTRANE_SESSION_SEEDS=" << seed
               << " VELTRANE_SESSION_ACTIONS=" << (i + 1) << "):\n";
        report << lines;
        FAIL() << report.str();
      }
    }
    atAction(count);
  }
};

class RandomSession : public SessionTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(RandomSession, EveryActionKeepsTheInvariants) {
  RunSession(GetParam(), SessionActions(), [](int) {});
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSession, ::testing::ValuesIn(SessionSeeds()),
                         [](const auto& info) { return "seed_" + std::to_string(info.param); });

// Resident memory over a long session, after a warm-up in which the glyph
// and style caches fill and the allocator settles: growth within a generous
// bound.
TEST_F(SessionTest, ResidentSizeDoesNotGrowOverALongSession) {
  constexpr int kWarmUp = 2000;
  constexpr int kActions = 3000;
  constexpr long kBoundKiB = 20 * 1024;
  long before = -1, after = -1;
  std::size_t heapBefore = 0, heapAfter = 0;
  RunSession(99, kWarmUp + kActions, [&](int i) {
    if (i == kWarmUp) {
      before = ResidentKiB();
      heapBefore = HeapInUse();
    }
    if (i == kWarmUp + kActions) {
      after = ResidentKiB();
      heapAfter = HeapInUse();
    }
  });
  ASSERT_GT(before, 0) << "no VmRSS in /proc/self/status";
  ASSERT_GT(after, 0);
  RecordProperty("VmRSS_before_KiB", std::to_string(before));
  RecordProperty("VmRSS_after_KiB", std::to_string(after));
  std::printf("VmRSS before %d actions: %ld KiB, after: %ld KiB, growth %ld KiB\n", kActions,
              before, after, after - before);
  std::printf("heap in use before: %zu B, after: %zu B, growth %lld B\n", heapBefore, heapAfter,
              static_cast<long long>(heapAfter) - static_cast<long long>(heapBefore));
  if (kAddressSanitizer) {
    // Freed blocks wait in the sanitizer's quarantine, so the resident size
    // grows with every allocation; leaks are the sanitizer's own report.
    std::printf("built with AddressSanitizer: resident growth not bounded here\n");
  } else {
    EXPECT_LT(after - before, kBoundKiB);
  }
}

}  // namespace
