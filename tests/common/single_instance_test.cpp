/*
 * Checks how a start finds out whether the program already runs, and how the names used for that
 * are built. StartInstance claims the name and, if it is taken, asks the holder to show its
 * window. Without an answer it pauses and claims again, up to the given number of tries. The
 * platform is replaced by three functions that follow a script and count their calls.
 */
#include "ui/common/single_instance.h"

#include <gtest/gtest.h>

#include <algorithm>  // min
#include <string>
#include <vector>

namespace tovrel {
namespace {

// A start against a scripted platform: what each claim finds and whether each
// ask is answered, and what the start then does.
struct Case {
  std::string name;
  std::vector<Claim> claims;  // the last one repeats
  std::vector<bool> answers;  // the last one repeats
  InstanceStart start;
  int asks;
  int pauses;
};

// A fresh claim after each pause is what lets a start become the first when the old holder has
// ended meanwhile. No pause follows the last try, so five asks without an answer make four pauses.
TEST(StartInstance, ClaimsTheNameOrHasItsHolderShowTheWindow) {
  constexpr int kTries = 5;
  const std::vector<Case> cases = {
      {"the first in the session", {Claim::kOurs}, {true}, InstanceStart::kFirst, 0, 0},
      {"no session bus", {Claim::kUnavailable}, {true}, InstanceStart::kUnavailable, 0, 0},
      {"a second start", {Claim::kTaken}, {true}, InstanceStart::kShownThere, 1, 0},
      {"the holder listens only after a while",
       {Claim::kTaken},
       {false, false, true},
       InstanceStart::kShownThere,
       3,
       2},
      {"the holder ended while asked: the name is free then",
       {Claim::kTaken, Claim::kOurs},
       {false},
       InstanceStart::kFirst,
       1,
       1},
      {"the holder never answers",
       {Claim::kTaken},
       {false},
       InstanceStart::kNoAnswer,
       kTries,
       kTries - 1},
  };
  for (const Case& c : cases) {
    std::size_t claimed = 0, asked = 0;
    int pauses = 0;
    // Claim, ask and pause, in that order. The min holds the index at the last entry: {false,
    // false, true} answers yes from the third ask on, after two pauses.
    const InstanceMeans means{
        [&] { return c.claims[std::min(claimed++, c.claims.size() - 1)]; },
        [&] { return static_cast<bool>(c.answers[std::min(asked++, c.answers.size() - 1)]); },
        [&] { ++pauses; }};
    EXPECT_EQ(StartInstance(means, kTries), c.start) << c.name;
    EXPECT_EQ(asked, static_cast<std::size_t>(c.asks)) << c.name;
    EXPECT_EQ(pauses, c.pauses) << c.name;
  }
}

TEST(LocalInstanceName, OneNamePerUserAndDisplay) {
  EXPECT_EQ(LocalInstanceName(1000, ":0"), "org.tovrel.Tovrel-1000-_0");
  // Two screens of one X display share an instance: ".1" is cut off, then ":" becomes "_".
  EXPECT_EQ(LocalInstanceName(1000, ":0.1"), "org.tovrel.Tovrel-1000-_0");
  EXPECT_EQ(LocalInstanceName(0, "localhost:10.0"), "org.tovrel.Tovrel-0-localhost_10");
  EXPECT_EQ(LocalInstanceName(1000, "wayland-0"), "org.tovrel.Tovrel-1000-wayland-0");
  EXPECT_EQ(LocalInstanceName(1000, ""), "org.tovrel.Tovrel-1000-");
  // Another user, or another display, gets a name of its own.
  EXPECT_NE(LocalInstanceName(1001, ":0"), LocalInstanceName(1000, ":0"));
  EXPECT_NE(LocalInstanceName(1000, ":1"), LocalInstanceName(1000, ":10"));
  // A host name keeps its dots apart from the screen number's.
  EXPECT_EQ(LocalInstanceName(5, "host.example:2.0"), "org.tovrel.Tovrel-5-host_example_2");
  // A Wayland display may be given as a socket path; its slashes become "_" too.
  EXPECT_EQ(LocalInstanceName(5, "/run/user/5/wayland-1"),
            "org.tovrel.Tovrel-5-_run_user_5_wayland-1");
}

TEST(SessionDisplay, TheWaylandDisplayWhereThereIsOne) {
  // Both displays can be set at once, since a Wayland session often runs an X server for older
  // programs.
  EXPECT_EQ(SessionDisplay("wayland-0", ":1"), "wayland-0");
  EXPECT_EQ(SessionDisplay("", ":1"), ":1");
  EXPECT_EQ(SessionDisplay("", ""), "");
}

TEST(MutexName, TheSessionsNamespaceAndTheUser) {
  // Windows keeps names under "Local\" separate for each session, so the same user can run one
  // instance in each.
  EXPECT_EQ(MutexName("S-1-5-21-1-2-3-1001"), "Local\\org.tovrel.Tovrel-S-1-5-21-1-2-3-1001");
  EXPECT_EQ(MutexName(""), "Local\\org.tovrel.Tovrel");
}

}  // namespace
}  // namespace tovrel
