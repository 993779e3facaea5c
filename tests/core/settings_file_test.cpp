/*
 * Checks the loading and saving of the settings file on Linux, down to the exact bytes on disk and
 * the exact error text. Load() and Save() turn a result or an exception into one line of text, so
 * a table row can name success and failure in the same way. The settings themselves travel through
 * the globals in premene, which a test sets before an operation and compares afterwards. The
 * fixture points premene::ProgramFolder at a temporary folder and checks at the end that no
 * descriptor is left open. Tests that change resource limits, the user id or mounts run the
 * operation in a forked child, whose report comes back through a pipe.
 */
#include "core/settings_file.h"

#include <fcntl.h>         // open
#include <sched.h>         // unshare
#include <signal.h>        // signal, SIGXFSZ
#include <sys/file.h>      // flock
#include <sys/mount.h>     // mount
#include <sys/resource.h>  // setrlimit
#include <sys/stat.h>      // chmod, umask
#include <sys/wait.h>      // waitpid
#include <unistd.h>        // fork, pipe, setuid, chdir

#include <gtest/gtest.h>

#include <algorithm>  // sort
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>  // strerror
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/premene.h"

namespace tovrel {
namespace {

namespace fs = std::filesystem;

// These texts are whole lines as Outcome() builds them, so a comparison covers the error's type,
// its code and its message at once.
const std::string kInvalidNumber = "EInOutError 106: Invalid numeric input";
const std::string kOverflow = "EOverflow: Floating point overflow";
const std::string kAccessDeniedText = "EInOutError 5: File access denied";
const std::string kSharingViolationText = "EInOutError 32: I/O error 32";

// What an operation did, as one line: its result, or the type, code and message
// of its error; a descriptor left in premene::SettingsFile is reported too.
std::string Outcome(const std::function<std::string()>& op) {
  // The two specific error types stand before std::exception because handlers are tried in order,
  // and a base class placed first would take them and lose the type and code.
  std::string result;
  try {
    result = op();
  } catch (const EInOutError& e) {
    result = "EInOutError " + std::to_string(e.ErrorCode()) + ": " + e.what();
  } catch (const EOverflow& e) {
    result = std::string("EOverflow: ") + e.what();
  } catch (const std::exception& e) {
    result = std::string("unexpected exception: ") + e.what();
  }
  // This runs after success and failure alike. The added words make the line differ from every
  // expected text, so each comparison of an outcome also checks that the descriptor was closed.
  if (premene::SettingsFile != -1) result += " (SettingsFile left open)";
  return result;
}

// The bool becomes a word so that one outcome column can hold "true", "false" or an error line.
std::string Load() {
  return Outcome([]() -> std::string { return LoadSettings() ? "true" : "false"; });
}

std::string Save() {
  return Outcome([]() -> std::string {
    SaveSettings();
    return "saved";
  });
}

// Runs `op` in a child process, so that the limits and the identity it changes
// stay there, and returns the line it reports.
std::string InChild(const std::function<std::string()>& op) {
  // The child writes its line into this pipe. Memory is copied at the fork, so changes the child
  // makes to the premene globals are not seen by the parent; what it did must be read from the
  // line or from the disk.
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(channel[0]);
    const std::string line = op();
    // A short or failed write becomes exit status 1, which the parent reports. _exit ends the
    // child at once, without static destructors or a return into the test framework, where it
    // would run the parent's remaining tests and clean-up a second time.
    const bool sent = ::write(channel[1], line.data(), line.size()) == ssize_t(line.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(channel[1]);
  std::string line;
  char buffer[256];
  // The read ends when no write end is open any more, which is why the parent closes its own copy
  // first; otherwise it would wait for itself. Reading comes before waitpid because a child with
  // more text than the pipe holds would block in write and never exit.
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) line.append(buffer, n);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal has no exit status, so WIFEXITED is tested before WEXITSTATUS. The
  // partial line is kept in the message.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: " + line;
  return line;
}

// The listing counts the descriptor that the iterator itself holds. That one is present in both
// the count from SetUp() and the one from TearDown(), so it cancels out.
int OpenDescriptorCount() {
  const fs::directory_iterator entries("/proc/self/fd");
  return static_cast<int>(std::distance(fs::begin(entries), fs::end(entries)));
}

// Each test gets a fresh empty folder as the program folder, and meter values
// that no load would produce, so that an unchanged field shows.
class SettingsFileTest : public ::testing::Test {
 protected:
  static constexpr double kOldPrice = -7;
  static constexpr double kOldWatts = -8;
  static constexpr char kOldCurrency[] = "old";

  void SetUp() override {
    // mkdtemp replaces the Xs in place, so the name has to be a writable array and not a string
    // literal.
    char name[] = "/tmp/tovrel-settings-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    // The closing slash is needed because Path() joins folder and file name by plain
    // concatenation.
    folder_ = std::string(name) + "/";
    premene::ProgramFolder = folder_;
    SetState(kOldPrice, kOldWatts, kOldCurrency);
    // Counted as the last step of the set-up, as the baseline for TearDown().
    descriptors_ = OpenDescriptorCount();
  }

  void TearDown() override {
    EXPECT_EQ(OpenDescriptorCount(), descriptors_) << "a descriptor was left open";
    // A folder left without write permission would not let an ordinary user delete the files in
    // it, so the owner's rights are added back before the removal.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  static void SetState(double price, double watts, const std::string& currency) {
    premene::UnitPrice = price;
    premene::TotalWatts = watts;
    premene::CurrencyText = currency;
  }

  // The doubles are compared exactly, without a tolerance. As == does, this takes -0.0 and 0 as
  // equal, and a NaN would never match.
  static void ExpectState(double price, double watts, const std::string& currency) {
    EXPECT_EQ(premene::UnitPrice, price);
    EXPECT_EQ(premene::TotalWatts, watts);
    EXPECT_EQ(premene::CurrencyText, currency);
  }

  std::string Path() const { return folder_ + kSettingsFileName; }

  // Binary mode keeps CR and LF as given. The stream is a temporary, so the file is closed, with
  // its bytes written, before the next statement runs.
  void WriteSettings(const std::string& bytes) const {
    std::ofstream(Path(), std::ios::binary | std::ios::trunc) << bytes;
  }

  // A file that cannot be opened reads as an empty text, just like an empty file; FolderEntries()
  // is what tells the two apart.
  std::string ReadSettings() const {
    std::ifstream in(Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // The names in the program folder, to show that no temporary file is left.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    // A directory is listed in no particular order, so the names are sorted to compare with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Tests may point premene::ProgramFolder elsewhere; this copy still names the temporary folder
  // for Path() and for the clean-up.
  std::string folder_;
  int descriptors_ = 0;
};

// Equality with this list shows two things at once: the settings file exists, and nothing lies
// beside it.
const std::vector<std::string> kOnlySettings = {kSettingsFileName};

TEST_F(SettingsFileTest, ReadsTheFileByTheLineAndNumberRules) {
  // The last three columns are the fields after the load. In the error rows they show how far it
  // came: a field read before the bad one has its new value, while the bad one and those after it
  // keep the old values.
  struct Row {
    const char* name;
    std::string file;
    std::string outcome;
    double price;
    double watts;
    std::string currency;
  };
  // A length kept in a single byte could not hold 300, so a cut at such a limit would show.
  const std::string longCurrency(300, 'x');
  // Some rows need arithmetic. In the cut number, "1" and 63 zeros fill the 64 bytes and give
  // 1e63, so the 9 and the 5 are passed over. In "1\r2\r\n3" the 2 still belongs to the first
  // line, so the second value is 3. The 15-digit text of the largest double lies slightly above
  // DBL_MAX and must still load as DBL_MAX, while 1E400 is an overflow. Where a hex escape is
  // followed by a digit the literal is split, since the escape would otherwise take the digit in.
  const Row rows[] = {
      {"an empty file reads as zeros and an empty text", "", "true", 0, 0, ""},
      {"only blanks read as zeros and an empty text", " \r\n\t\r\n ", "true", 0, 0, ""},
      {"one number without a line end", "12.5", "true", 12.5, 0, ""},
      {"Ctrl-Z right after the first number ends the data", "1.5\x1a\r\n230\r\nSk\r\n", "true", 1.5,
       0, ""},
      {"Ctrl-Z inside the currency line ends it", "1\r\n2\r\nEU\x1aR\r\n", "true", 1, 2, "EU"},
      {"blank lines before the numbers move every value down", "\r\n0.15\r\n\r\n230\r\nSk\r\n",
       "true", 0.15, 230, "Sk"},
      {"spaces, tabs and control bytes before a number are skipped", " \t\x01 0.15\r\n\t 230\r\nSk",
       "true", 0.15, 230, "Sk"},
      {"text after a number on its line is passed over", "0.15 per kWh\r\n230\tW\r\nSk\r\n", "true",
       0.15, 230, "Sk"},
      {"LF-only line ends read like CR LF", "0.15\n230\nSk\n", "true", 0.15, 230, "Sk"},
      {"a lone CR does not end a number's line", "1\r2\r\n3\r\nSk", "true", 1, 3, "Sk"},
      {"lone CRs in the currency line are dropped", "1\r\n2\r\nE\rU\r\rR\r\r\n", "true", 1, 2,
       "EUR"},
      {"a lone CR at the end of the data is dropped", "1\r\n2\r\nSk\r", "true", 1, 2, "Sk"},
      {"the currency keeps its leading and trailing blanks", "1\r\n2\r\n  Sk \t\r\n", "true", 1, 2,
       "  Sk \t"},
      {"a currency line of 300 bytes is read whole", "1\r\n2\r\n" + longCurrency + "\r\n", "true",
       1, 2, longCurrency},
      {"currency bytes above 127 are kept as they are", "1\r\n2\r\nK\xC4\x8D\r\n", "true", 1, 2,
       "K\xC4\x8D"},
      {"only the currency before an LF is read", "1\r\n2\r\nab\ncd\r\n", "true", 1, 2, "ab"},
      {"lines after the third are ignored", "1\r\n2\r\nSk\r\n3\r\n1,5\r\n", "true", 1, 2, "Sk"},
      {"a number is cut after 64 bytes and the rest of its line passed over",
       "1" + std::string(63, '0') + "9 5\r\n230\r\nSk", "true", 1e63, 230, "Sk"},
      {"'.' and 'E5' read as zero", ".\r\nE5\r\nSk", "true", 0, 0, "Sk"},
      {"'5.' and '+7' are numbers", "5.\r\n+7\r\n", "true", 5, 7, ""},
      {"1E-400 reads as zero", "1E-400\r\n-1e-400\r\nSk", "true", 0, 0, "Sk"},
      {"the file's text of the largest double reads as the largest double",
       " 1.79769313486232E+0308\r\n-1.79769313486232E+0308\r\n", "true", DBL_MAX, -DBL_MAX, ""},
      {"a byte-order mark makes the first number invalid",
       "\xEF\xBB\xBF"
       "1\r\n2\r\nSk\r\n",
       kInvalidNumber, kOldPrice, kOldWatts, kOldCurrency},
      {"a byte above 127 is part of a number, not a blank",
       "\xA0"
       "5\r\n2\r\nSk\r\n",
       kInvalidNumber, kOldPrice, kOldWatts, kOldCurrency},
      {"a decimal comma is invalid", "0,15\r\n230\r\nSk\r\n", kInvalidNumber, kOldPrice, kOldWatts,
       kOldCurrency},
      {"a sign alone is invalid", "-\r\n230\r\nSk\r\n", kInvalidNumber, kOldPrice, kOldWatts,
       kOldCurrency},
      {"an exponent without digits is invalid; the field before keeps its new value",
       "1\r\n5E\r\nSk\r\n", kInvalidNumber, 1, kOldWatts, kOldCurrency},
      {"a saved NaN is invalid", "                    Nan\r\n 0.00000000000000E+0000\r\n\r\n",
       kInvalidNumber, kOldPrice, kOldWatts, kOldCurrency},
      {"a saved infinity is invalid",
       " 1.00000000000000E+0000\r\n                   +Inf\r\nSk\r\n", kInvalidNumber, 1, kOldWatts,
       kOldCurrency},
      {"1E400 overflows in the first field", "-1E400\r\n230\r\nSk\r\n", kOverflow, kOldPrice,
       kOldWatts, kOldCurrency},
      {"1E400 overflows and leaves its field unchanged; the field before keeps its new value",
       "2.5\r\n1E400\r\nSk\r\n", kOverflow, 2.5, kOldWatts, kOldCurrency},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteSettings(row.file);
    // The old values are put back for each row, or a field the load left alone would show the
    // value of the row before.
    SetState(kOldPrice, kOldWatts, kOldCurrency);
    EXPECT_EQ(Load(), row.outcome);
    ExpectState(row.price, row.watts, row.currency);
  }
}

TEST_F(SettingsFileTest, NoFileChangesNothing) {
  struct Row {
    const char* name;
    std::function<void()> arrange;
  };
  // The rows share one folder: the directory made by the second stays there, and the third looks
  // into a different folder.
  const Row rows[] = {
      {"no file in the program folder", [] {}},
      {"a directory named set.dat", [&] { fs::create_directory(Path()); }},
      {"a program folder that does not exist",
       [&] { premene::ProgramFolder = folder_ + "missing/"; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.arrange();
    EXPECT_EQ(Load(), "false");
    ExpectState(kOldPrice, kOldWatts, kOldCurrency);
    // Undoes the third row's change, so that a row added after it starts from the test's own
    // folder.
    premene::ProgramFolder = folder_;
  }
}

TEST_F(SettingsFileTest, UsesTheProgramFolderNotTheCurrentDirectory) {
  char name[] = "/tmp/tovrel-cwd-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const fs::path elsewhere = name;
  const fs::path previous = fs::current_path();
  // A decoy in the current directory. Its values differ from those expected below, so a load that
  // used a relative path would be noticed.
  std::ofstream(elsewhere / kSettingsFileName, std::ios::binary) << "9\r\n9\r\ncwd\r\n";
  fs::current_path(elsewhere);

  // The decoy exists at this point, yet the program folder is still empty.
  EXPECT_EQ(Load(), "false");
  WriteSettings("1\r\n2\r\nfolder\r\n");
  EXPECT_EQ(Load(), "true");
  ExpectState(1, 2, "folder");
  SetState(3, 4, "saved");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(ReadSettings(), " 3.00000000000000E+0000\r\n 4.00000000000000E+0000\r\nsaved\r\n");

  // The working directory belongs to the whole process, so it is put back before the decoy's
  // folder is deleted and later tests run.
  fs::current_path(previous);
  std::ifstream in(elsewhere / kSettingsFileName, std::ios::binary);
  // The save must not have touched the decoy either.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "9\r\n9\r\ncwd\r\n");
  fs::remove_all(elsewhere);
}

TEST_F(SettingsFileTest, DefaultsSetPriceAndCurrencyOnly) {
  ApplyDefaultSettings();
  // The watts keep the value from SetUp(), which shows that the defaults leave that field alone.
  ExpectState(1.0, kOldWatts, "");
}

TEST_F(SettingsFileTest, WritesThreeLinesInTheFileNumberForm) {
  struct Row {
    const char* name;
    double price;
    double watts;
    std::string currency;
    std::string file;
  };
  // A number takes 23 characters: a blank or a minus, one digit, the point, 14 decimals, E, the
  // exponent's sign and four exponent digits. The words are padded to the same width, 20 blanks
  // before Nan and 19 before +Inf.
  const Row rows[] = {
      {"the 54-byte example", 0.15, 230, "Sk",
       " 1.50000000000000E-0001\r\n 2.30000000000000E+0002\r\nSk\r\n"},
      {"negative zero keeps its sign", -0.0, -2.5, "",
       "-0.00000000000000E+0000\r\n-2.50000000000000E+0000\r\n\r\n"},
      {"values that are not finite are right-aligned words", std::nan(""), INFINITY, "x",
       "                    Nan\r\n                   +Inf\r\nx\r\n"},
      {"minus infinity", -INFINITY, 1, "x",
       "                   -Inf\r\n 1.00000000000000E+0000\r\nx\r\n"},
      {"the currency is written byte for byte, line ends included", 1, 0, "a\rb\nc\xC4\x8D",
       " 1.00000000000000E+0000\r\n 0.00000000000000E+0000\r\na\rb\nc\xC4\x8D\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetState(row.price, row.watts, row.currency);
    EXPECT_EQ(Save(), "saved");
    EXPECT_EQ(ReadSettings(), row.file);
    EXPECT_EQ(FolderEntries(), kOnlySettings);
  }
}

TEST_F(SettingsFileTest, TheExampleFileIs54Bytes) {
  SetState(0.15, 230, "Sk");
  EXPECT_EQ(Save(), "saved");
  // Two numbers of 23 bytes, the two bytes of "Sk" and three CR LF pairs: 46 + 2 + 6 = 54.
  EXPECT_EQ(ReadSettings().size(), 54u);
}

TEST_F(SettingsFileTest, SavedValuesLoadAgain) {
  // The file holds 15 significant digits, so the values are ones that survive that:
  // 123456789012345 uses all 15, and the text of DBL_MAX is rounded up but loads as DBL_MAX again.
  const double values[] = {0.1,   0.15,    -2.5,     123456789012345.0,
                           1e300, DBL_MAX, -DBL_MAX, std::numeric_limits<double>::denorm_min(),
                           -0.0,  0};
  for (const double value : values) {
    SCOPED_TRACE(value);
    // The negated value goes into the second field, so both signs are tried in one round.
    SetState(value, -value, "K\xC4\x8D");
    EXPECT_EQ(Save(), "saved");
    // Without this the load could do nothing and the comparison would still pass.
    SetState(kOldPrice, kOldWatts, kOldCurrency);
    EXPECT_EQ(Load(), "true");
    ExpectState(value, -value, "K\xC4\x8D");
  }
}

TEST_F(SettingsFileTest, SavedLineEndsInTheCurrencyComeBackCut) {
  SetState(1, 2, "a\rb\r\nc");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(Load(), "true");
  // The line ends at the LF, which leaves "a\rb" once its CR LF is taken off; the lone CR is
  // dropped, giving "ab". The "c" has become a fourth line, which the load ignores.
  ExpectState(1, 2, "ab");
}

TEST_F(SettingsFileTest, NonFiniteValuesSaveButDoNotLoad) {
  SetState(std::nan(""), INFINITY, "x");
  EXPECT_EQ(Save(), "saved");
  // The first number, Nan, already stops the load.
  EXPECT_EQ(Load(), kInvalidNumber);
}

TEST_F(SettingsFileTest, SaveSucceedsAfterAnInvalidNumber) {
  WriteSettings("0,15\r\n230\r\nSk\r\n");
  EXPECT_EQ(Load(), kInvalidNumber);
  SetState(0.15, 230, "Sk");
  // The load that failed must have let go of the file; a lock it still held would make this save a
  // sharing violation.
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(ReadSettings(), " 1.50000000000000E-0001\r\n 2.30000000000000E+0002\r\nSk\r\n");
}

TEST_F(SettingsFileTest, SaveReplacesALongerFileWhole) {
  // The old content is far longer than the new 54 bytes, so a file overwritten in place without
  // being cut would show leftover sevens.
  WriteSettings(std::string(500, '7'));
  SetState(0.15, 230, "Sk");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(ReadSettings(), " 1.50000000000000E-0001\r\n 2.30000000000000E+0002\r\nSk\r\n");
  EXPECT_EQ(FolderEntries(), kOnlySettings);
}

TEST_F(SettingsFileTest, SavedFileKeepsTheOldModeOrFollowsTheUmask) {
  struct Row {
    const char* name;
    int oldMode;  // -1: no file yet
    mode_t umask;
    fs::perms mode;
  };
  // A new file starts from 0666 without the umask's bits: 022 gives 0644 and 077 gives 0600. In
  // the last row 077 would turn a new file into 0600, so 0604 shows that the old mode was carried
  // over.
  const Row rows[] = {
      {"a new file follows the umask 022", -1, 022, fs::perms(0644)},
      {"a new file follows the umask 077", -1, 077, fs::perms(0600)},
      {"a new file with no umask", -1, 0, fs::perms(0666)},
      {"an existing file keeps its mode", 0604, 077, fs::perms(0604)},
  };
  // umask can be read only by setting it, so this call fetches the old value for the end of the
  // test; each row then sets its own.
  const mode_t previous = ::umask(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(Path());
    if (row.oldMode >= 0) {
      WriteSettings("old");
      // The mode is set explicitly because the one WriteSettings() creates depends on the umask in
      // force.
      fs::permissions(Path(), fs::perms(row.oldMode));
    }
    ::umask(row.umask);
    EXPECT_EQ(Save(), "saved");
    EXPECT_EQ(fs::status(Path()).permissions(), row.mode);
  }
  ::umask(previous);
}

// A file without write permission is refused even for root, as a read-only
// file is for every user.
TEST_F(SettingsFileTest, ReadOnlyFileIsRefusedAndKept) {
  WriteSettings("1\r\n2\r\nold\r\n");
  // The folder stays writable, so nothing there would stop a new file from taking the old one's
  // place. The refusal has to come from the mode of the file itself.
  fs::permissions(Path(), fs::perms(0444));
  SetState(0.15, 230, "Sk");
  EXPECT_EQ(Save(), kAccessDeniedText);
  EXPECT_EQ(ReadSettings(), "1\r\n2\r\nold\r\n");
  EXPECT_EQ(FolderEntries(), kOnlySettings);
  // A refused save leaves the values in memory as they were.
  ExpectState(0.15, 230, "Sk");
}

TEST_F(SettingsFileTest, FolderThatCannotBeWrittenIsRefused) {
  struct Row {
    const char* name;
    bool oldFile;
  };
  const Row rows[] = {{"with no file yet", false}, {"with a writable file in it", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(Path());
    if (row.oldFile) {
      WriteSettings("old");
      // The child may run as a different user, so the file is made writable for everyone; what
      // refuses the save is then the folder alone.
      fs::permissions(Path(), fs::perms(0666));
    }
    fs::permissions(folder_, fs::perms(0555));
    // Root writes anywhere; an ordinary user is what the folder refuses.
    EXPECT_EQ(InChild([] {
                // Giving up root cannot be taken back, which is one reason for the child process.
                if (::getuid() == 0 && ::setuid(65534) != 0) return std::string("setuid failed");
                return Save();
              }),
              kAccessDeniedText);
    // The next row's fs::remove needs a writable folder again.
    fs::permissions(folder_, fs::perms(0700));
    EXPECT_EQ(FolderEntries(), row.oldFile ? kOnlySettings : std::vector<std::string>{});
    if (row.oldFile) {
      EXPECT_EQ(ReadSettings(), "old");
    }
  }
}

TEST_F(SettingsFileTest, MissingFolderAtSaveIsAnInvalidFilename) {
  premene::ProgramFolder = folder_ + "missing/";
  EXPECT_EQ(Save(), "EInOutError 3: Invalid filename");
  // The save must not create the folder it lacks.
  EXPECT_FALSE(fs::exists(folder_ + "missing"));
}

TEST_F(SettingsFileTest, TooManyOpenFiles) {
  struct Row {
    const char* name;
    // With 0 the first open already fails. With 1 the first succeeds and the next one fails, which
    // takes the save past opening the old file.
    int spare;  // descriptors left free
    std::function<std::string()> op;
  };
  const Row rows[] = {
      {"load", 0, Load},
      {"save", 0, Save},
      {"save, once the old file is held", 1, Save},
  };
  WriteSettings("1\r\n2\r\nold\r\n");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(InChild([&] {
                // UBSan's type check probes memory through a pipe the first time
                // it meets a type, so let it meet the error before the
                // descriptors run out.
                Outcome([]() -> std::string { throw EInOutError(kTooManyOpenFiles); });
                // Every descriptor below the lowest free one is in use.
                const int lowestFree = ::dup(0);
                ::close(lowestFree);
                // The limit is one more than the highest descriptor number that may be handed out.
                // If 5 is the lowest free one, a limit of 5 leaves none and a limit of 6 leaves
                // just 5. Descriptors already open stay usable even above the limit, so the report
                // still gets through the pipe.
                const rlim_t limit = rlim_t(lowestFree + row.spare);
                rlimit limits;
                ::getrlimit(RLIMIT_NOFILE, &limits);
                // Lowering the soft limit is enough, as that is the one enforced.
                limits.rlim_cur = limit;
                if (::setrlimit(RLIMIT_NOFILE, &limits) != 0)
                  return std::string("setrlimit failed");
                return row.op();
              }),
              "EInOutError 4: Too many open files");
    EXPECT_EQ(ReadSettings(), "1\r\n2\r\nold\r\n");
    EXPECT_EQ(FolderEntries(), kOnlySettings);
  }
}

// The write fails after the temporary file has been begun. SIGXFSZ is ignored
// here as the program's signal set-up ignores it from its start (the core itself
// never touches signals); file_size_limit_e2e shows that on the real program.
TEST_F(SettingsFileTest, FileSizeLimitKeepsTheOldFile) {
  struct Row {
    const char* name;
    bool oldFile;
  };
  const Row rows[] = {{"with no file yet", false}, {"over an old file", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(Path());
    if (row.oldFile) WriteSettings("1\r\n2\r\nold\r\n");
    SetState(0.15, 230, "Sk");
    EXPECT_EQ(InChild([] {
                // Files may grow to 30 bytes; the write past that fails with EFBIG.
                ::signal(SIGXFSZ, SIG_IGN);
                // The limits are read first so that the hard limit goes back unchanged.
                rlimit limits;
                ::getrlimit(RLIMIT_FSIZE, &limits);
                // The new file would need 54 bytes, so the limit is met in the middle of its
                // content. The limit applies to regular files, not to the pipe that carries the
                // report.
                limits.rlim_cur = 30;
                if (::setrlimit(RLIMIT_FSIZE, &limits) != 0) return std::string("setrlimit failed");
                return Save();
              }),
              "EInOutError 27: I/O error 27");
    if (row.oldFile) {
      EXPECT_EQ(ReadSettings(), "1\r\n2\r\nold\r\n");
      EXPECT_EQ(FolderEntries(), kOnlySettings);
    } else {
      // With no old file the folder must end up empty, so the part already written has to be
      // removed.
      EXPECT_EQ(FolderEntries(), std::vector<std::string>{});
    }
  }
}

// Gives this process a mount namespace of its own, so that what it mounts
// stays with it: as root directly, otherwise in a user namespace of its own
// where it is root. An empty text on success, else why not.
std::string PrivateMountNamespace() {
  // The ids are read before unshare, because inside a new user namespace they show as the overflow
  // id until the maps below are written.
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return std::string("no mount namespace: ") + std::strerror(errno);
    const auto put = [](const char* path, const std::string& text) { std::ofstream(path) << text; };
    // An unprivileged process may write gid_map only after setgroups has been denied, so this
    // comes first.
    put("/proc/self/setgroups", "deny");
    // The three numbers are the id inside, the id outside and the length of the range. For user
    // 1000 the text is "0 1000 1", which makes that one user root inside.
    put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
  }
  // Mounts made here must not reach the namespace this one was copied from.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("cannot make the mounts private: ") + std::strerror(errno);
  return "";
}

// A really full file system: a small tmpfs as the program folder, filled up
// after the old file was written. The save must fail with ENOSPC and leave the
// old file whole, with no temporary file beside it.
TEST_F(SettingsFileTest, FullDiskKeepsTheOldFile) {
  struct Row {
    const char* name;
    bool oldFile;
  };
  const Row rows[] = {{"with no file yet", false}, {"over an old file", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetState(0.15, 230, "Sk");
    // The tmpfs lives and dies with the child, which reports what it found there.
    const std::string report = InChild([&] {
      const std::string why = PrivateMountNamespace();
      if (!why.empty()) return "skip: " + why;
      // The mount covers the folder for the child alone. The old file is therefore written after
      // it, or it would lie hidden beneath the tmpfs.
      if (::mount("tovrel-full", folder_.c_str(), "tmpfs", 0, "size=64k") != 0)
        return std::string("skip: cannot mount a tmpfs: ") + std::strerror(errno);
      if (row.oldFile) WriteSettings("1\r\n2\r\nold\r\n");
      {
        std::ofstream filler(folder_ + "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Writes until the file system takes no more and the stream fails. The enclosing block
        // closes the filler before the save starts.
        while (filler.write(block.data(), block.size())) {
        }
      }
      const std::string outcome = Save();
      std::string names;
      for (const std::string& name : FolderEntries()) names += " " + name;
      // The parent cannot see into the tmpfs, so the outcome, the names and the file's content all
      // go into one line. With no old file the last part is empty and the line ends in "| filler |
      // ".
      return outcome + " |" + names + " | " + ReadSettings();
    });
    // rfind with position 0 matches at the start only, so this asks whether the report begins with
    // "skip: ". The skip leaves the whole test, not just this row.
    if (report.rfind("skip: ", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, row.oldFile
                          ? "EInOutError 28: I/O error 28 | filler set.dat | 1\r\n2\r\nold\r\n"
                          : "EInOutError 28: I/O error 28 | filler | ");
  }
}

// flock() locks belong to an open file description, so a second open() in this
// process stands for another program.
TEST_F(SettingsFileTest, AnotherProgramsLockIsASharingViolation) {
  struct Row {
    const char* name;
    int lock;
    std::function<std::string()> op;
    std::string outcome;
  };
  // Shared locks go together, so a load beside another reader works; a save is refused by either
  // kind of lock.
  const Row rows[] = {
      {"load while another program writes", LOCK_EX, Load, kSharingViolationText},
      {"load while another program reads", LOCK_SH, Load, "true"},
      {"save while another program reads", LOCK_SH, Save, kSharingViolationText},
      {"save while another program writes", LOCK_EX, Save, kSharingViolationText},
  };
  const std::string old = " 1.00000000000000E+0000\r\n 2.00000000000000E+0000\r\nold\r\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteSettings(old);
    // flock() works on a descriptor opened just for reading, even for an exclusive lock.
    const int other = ::open(Path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, row.lock), 0);
    // These values differ from those in the file, so the check below can tell a load that filled
    // the fields from an operation that was refused.
    SetState(0.15, 230, "Sk");
    EXPECT_EQ(row.op(), row.outcome);
    ::close(other);
    EXPECT_EQ(FolderEntries(), kOnlySettings);
    // Holds for every row: a load does not write, and a refused save leaves the old bytes.
    EXPECT_EQ(ReadSettings(), old);
    if (row.outcome == "true") {
      ExpectState(1, 2, "old");
    } else {
      ExpectState(0.15, 230, "Sk");
    }
  }
  // Released, the file can be written again.
  EXPECT_EQ(Save(), "saved");
}

}  // namespace
}  // namespace tovrel
