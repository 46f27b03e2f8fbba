/*
 * Checks the front end's registry reads against an in-memory Table of keys and values. Each test
 * builds the keys it needs, wraps the root in a Table_key and runs find_jdk_home or
 * read_shell_folders with a callback that collects a (code, place) pair for each failed read, in
 * the order reported. The place ids 1001 to 1009 tell which read failed. compare_version_names and
 * registry_text are also checked on their own.
 */
#include "front_end/registry_reads.hpp"
#include "tests/support/registry_table.hpp"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

using namespace Front_end;
using namespace test_support;

namespace {

// The home the search returned, with every report it made; reports stays empty when no read
// failed.
struct Outcome {
  std::string home;
  std::vector<std::pair<long, int>> reports;
};

Outcome jdk_home(const Table& machine) {
  Outcome outcome;
  Table_key root(machine);
  outcome.home = find_jdk_home(root, [&](long code, int place) { outcome.reports.emplace_back(code, place); });
  return outcome;
}

// Each key() call makes the level on first use, so calling this alone leaves an empty JDK key, as
// the test with no versions needs.
Table& jdk(Table& machine) { return machine.key("Software").key("JavaSoft").key("Java Development Kit"); }

using Reports = std::vector<std::pair<long, int>>;

TEST(VersionNames, ComparesTheFirstTenBytesAsSignedBytes) {
  struct {
    const char* best;
    const char* candidate;
    bool greater;
  } cases[] = {
      {"", "1.3.1", true},
      {"1.3.1", "1.4", true},
      {"1.4", "1.4.2_05", true},
      {"1.4.2_05", "1.4", false},
      {"1.4", "1.4", false},
      {"1.4.2_05-b04", "1.4.2_05-b05", false},  // equal in their first 10 bytes
      {"1.4.2_05-b", "1.4.2_05-b05", false},
      {"1.4.2_05", "1.4.2_05-b", true},
      {"1.4", "\x81", false},  // a byte above 0x7F is negative
  };
  // greater means the candidate replaces the best so far. "1.4.2_05-b04" and "-b05" share their
  // first ten bytes "1.4.2_05-b", so the later one does not replace the first. "\x81" as a signed
  // byte is -127, below '1'.
  for (const auto& c : cases) EXPECT_EQ(compare_version_names(c.best, c.candidate), c.greater) << c.best << " / " << c.candidate;
}

TEST(JdkHome, TheGreatestVersionWinsAndTiesKeepTheFirst) {
  Table machine;
  jdk(machine).key("1.3.1").value("JavaHome", z("C:\\jdk131"));
  jdk(machine).key("1.4.2_05").value("MicroVersion", z("0")).value("JavaHome", z("C:\\j2sdk1.4.2_05"));
  jdk(machine).key("1.4").value("JavaHome", z("C:\\jdk14"));
  EXPECT_EQ(jdk_home(machine).home, "C:\\j2sdk1.4.2_05");

  Table tie;
  jdk(tie).key("1.4.2_05-b04").value("JavaHome", z("C:\\b04"));
  jdk(tie).key("1.4.2_05-b05").value("JavaHome", z("C:\\b05"));
  // The b05 name compares equal over ten bytes, so the b04 home is kept.
  EXPECT_EQ(jdk_home(tie).home, "C:\\b04");
}

// Each failed read is reported with its place id; the search goes on where it can.
TEST(JdkHome, ReportsFailedReadsByPlace) {
  Table none;
  EXPECT_EQ(jdk_home(none).reports, (Reports{{error_file_not_found, 1001}}));

  Table empty;
  jdk(empty);
  EXPECT_EQ(jdk_home(empty).reports, (Reports{{error_success, 1002}}));

  Table broken;
  jdk(broken).key("1.2").fail_open = 5;
  jdk(broken).key("1.3");                                       // no values
  jdk(broken).key("1.4").value("JavaHome", z("C:\\jdk14")).fail_value_at = 1;
  jdk(broken).key("1.5").value("RuntimeLib", z("x"));            // no JavaHome
  auto outcome = jdk_home(broken);
  EXPECT_EQ(outcome.home, "C:\\jdk14");
  // 1004 is a version key that does not open, 1005 a version key with no values, and 1006 a failed
  // value read after JavaHome was already taken. A key without JavaHome, as 1.5 here, is skipped
  // with no report.
  EXPECT_EQ(outcome.reports, (Reports{{5, 1004}, {error_success, 1005}, {5, 1006}}));

  Table without_home;
  jdk(without_home).key("1.4").value("RuntimeLib", z("x"));
  outcome = jdk_home(without_home);
  EXPECT_EQ(outcome.home, "");
  EXPECT_TRUE(outcome.reports.empty());
}

// Registry data need not end with a NUL, and may fill its whole buffer.
TEST(JdkHome, DataIsTerminatedAndLengthChecked) {
  EXPECT_EQ(registry_text("C:\\jdk"), "C:\\jdk");
  EXPECT_EQ(registry_text(z("C:\\jdk")), "C:\\jdk");
  EXPECT_EQ(registry_text(std::string("C:\\a\0junk", 9)), "C:\\a");
  EXPECT_EQ(registry_text(std::string(255, 'x')), std::string(255, 'x'));
  // 256 bytes fill the whole buffer, leaving no room for the terminator, so the data is refused.
  EXPECT_EQ(registry_text(std::string(256, 'x')), std::nullopt);

  Table machine;
  jdk(machine).key("1.4").value("JavaHome", "C:\\jdk14");                  // no terminator
  jdk(machine).key("1.5").value("JavaHome", std::string(256, 'x'));      // full buffer, no room to end it
  jdk(machine).key("1.6").value("JavaHome", z(std::string(300, 'y')));   // too long for the buffer
  // The 1.5 and 1.6 versions compare greater, but their data is refused without a report, so the
  // search falls back to 1.4.
  auto outcome = jdk_home(machine);
  EXPECT_EQ(outcome.home, "C:\\jdk14");
  EXPECT_TRUE(outcome.reports.empty());
}

TEST(ShellFolders, ReadsProgramsAndDesktop) {
  const std::string key_path[] = {"Software", "Microsoft", "Windows", "CurrentVersion", "Explorer", "Shell Folders"};
  auto shell = [&](Table& user) -> Table& {
    Table* at = &user;
    for (const auto& part : key_path) at = &at->key(part);
    return *at;
  };
  auto read = [](const Table& user, Reports& reports) {
    Table_key root(user);
    return read_shell_folders(root, [&](long code, int place) { reports.emplace_back(code, place); });
  };

  Table user;
  // AppData is also present; only Programs and Desktop are returned.
  shell(user).value("AppData", z("C:\\a")).value("Desktop", z("C:\\d")).value("Programs", z("C:\\p"));
  Reports reports;
  auto folders = read(user, reports);
  EXPECT_EQ(folders.programs, "C:\\p");
  EXPECT_EQ(folders.desktop, "C:\\d");
  EXPECT_TRUE(reports.empty());

  Table none;
  reports.clear();
  EXPECT_EQ(read(none, reports).programs, "");
  EXPECT_EQ(reports, (Reports{{error_file_not_found, 1007}}));

  Table empty;
  shell(empty);
  reports.clear();
  read(empty, reports);
  EXPECT_EQ(reports, (Reports{{error_success, 1008}}));

  Table failing;
  shell(failing).value("Programs", z("C:\\p")).fail_value_at = 0;
  reports.clear();
  EXPECT_EQ(read(failing, reports).programs, "");
  // 1007 is a missing key, 1008 a key with no values, and 1009 a failed value read, which leaves
  // programs empty.
  EXPECT_EQ(reports, (Reports{{5, 1009}}));
}

}  // namespace
