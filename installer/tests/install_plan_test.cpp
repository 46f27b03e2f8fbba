/*
 * Tests the install plan with gtest: the counts and order of the embedded file table,
 * destination_of over plain, rooted, relative and double-byte paths, and the shortcut and message
 * texts. It also tests find_program_files_dir against in-memory test_support Tables read through
 * Table_key, checking both the text returned and each reported (code, place) pair.
 */
#include "installer/install_plan.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/registry_table.hpp"

using namespace Installer;
using namespace test_support;

namespace {

using Reports = std::vector<std::pair<long, int>>;

TEST(EmbeddedFiles, EighteenProgramsWithDistinctIdsAndTheFrontEndLast) {
  // Sets drop duplicates, so a size of 18 proves the ids and names are distinct; 18 distinct ints
  // from 130 to 147 fill that range exactly.
  std::set<int> ids;
  std::set<std::string> names;
  for (const auto& file : embedded_files) {
    ids.insert(file.resource_id);
    names.insert(file.file_name);
  }
  EXPECT_EQ(ids.size(), 18u);
  EXPECT_EQ(*ids.begin(), 130);
  EXPECT_EQ(*ids.rbegin(), 147);
  EXPECT_EQ(names.size(), 18u);
  // The sets lose the order, so the array's front and back are checked directly.
  EXPECT_EQ(std::string(embedded_files.front().file_name), "zelmic.exe");
  EXPECT_EQ(std::string(embedded_files.back().file_name), front_end_file);
}

TEST(Destination, FolderEndsWithOneBackslashAndTheWorkingFolderWithout) {
  struct {
    const char* typed;
    const char* folder;
    const char* working;
  } cases[] = {
      {"C:\\Program Files\\Java Zelmic", "C:\\Program Files\\Java Zelmic\\", "C:\\Program Files\\Java Zelmic"},
      {"C:\\Program Files\\Java Zelmic\\", "C:\\Program Files\\Java Zelmic\\", "C:\\Program Files\\Java Zelmic"},
      // A drive's root stays a root: "C:" alone is the drive's current folder.
      {"C:\\", "C:\\", "C:\\"},
      {"C:", "C:\\", "C:\\"},
      {"\\", "\\", "\\"},
      {"zelmic", "zelmic\\", "zelmic"},
      // "表" is 0x95 0x5C: its second byte is no folder separator.
      {"C:\\ソフト\\表", "C:\\ソフト\\表\\", "C:\\ソフト\\表"},
      {"C:\\ソフト\\表\\", "C:\\ソフト\\表\\", "C:\\ソフト\\表"},
  };
  // Streaming c.typed names the input of any failing case.
  for (const auto& c : cases) {
    auto destination = destination_of(c.typed);
    ASSERT_TRUE(destination) << c.typed;
    EXPECT_EQ(*destination, (Destination{c.folder, c.working})) << c.typed;
  }
  // Empty input is the only case with no destination.
  EXPECT_EQ(destination_of(""), std::nullopt);
}

TEST(Shortcuts, PathsDescriptionAndMessages) {
  EXPECT_EQ(shortcut_path("C:\\menu\\Programs"), "C:\\menu\\Programs\\Java Zelmic.lnk");
  EXPECT_EQ(shortcut_path(""), std::nullopt);
  EXPECT_EQ(shortcut_description("C:\\Program Files\\Java Zelmic\\zelmicui.exe"),
            "Shortcut to C:\\Program Files\\Java Zelmic\\zelmicui.exe");
  EXPECT_EQ(default_destination("C:\\Program Files"), "C:\\Program Files\\Java Zelmic");
  EXPECT_EQ(default_destination(""), "\\Java Zelmic");

  const std::string done = "インストールは正常に行われました。";
  EXPECT_EQ(completion_message(false, false), done);
  auto both = completion_message(true, true);
  // rfind at position 0 checks that the message starts with the success line and a line break.
  EXPECT_EQ(both.rfind(done + "\n", 0), 0u);
  EXPECT_NE(both.find("プログラム メニュー"), std::string::npos);
  EXPECT_NE(both.find("デスクトップ"), std::string::npos);
  // Only the desktop line appears when the programs folder was found.
  EXPECT_EQ(completion_message(false, true).find("プログラム メニュー"), std::string::npos);
  EXPECT_EQ(shortcut_failure_message("C:\\d\\Java Zelmic.lnk"), "ショートカット C:\\d\\Java Zelmic.lnk を作成できません。");
}

TEST(ProgramFilesDir, ReadAndEachFailureReportedByPlace) {
  auto current_version = [](Table& machine) -> Table& {
    return machine.key("SOFTWARE").key("Microsoft").key("Windows").key("CurrentVersion");
  };
  auto read = [](const Table& machine, Reports& reports) {
    Table_key root(machine);
    // Each report is recorded as a (code, place) pair in call order.
    return find_program_files_dir(root, [&](long code, int place) { reports.emplace_back(code, place); });
  };

  Table machine;
  // A neighbouring value sits beside the wanted one, so the read must pick the value by its name.
  current_version(machine).value("CommonFilesDir", z("C:\\c")).value("ProgramFilesDir", z("C:\\Program Files"));
  Reports reports;
  EXPECT_EQ(read(machine, reports), "C:\\Program Files");
  EXPECT_TRUE(reports.empty());

  Table none;
  reports.clear();
  EXPECT_EQ(read(none, reports), "");
  // With no key at all, the open fails and is reported at place 1010.
  EXPECT_EQ(reports, (Reports{{error_file_not_found, 1010}}));

  Table empty;
  current_version(empty);
  reports.clear();
  EXPECT_EQ(read(empty, reports), "");
  // An empty CurrentVersion key is reported at place 1011 with a success code, so this place marks
  // the missing value rather than a failed call.
  EXPECT_EQ(reports, (Reports{{error_success, 1011}}));

  Table failing;
  // fail_value_at = 0 makes the first value read fail, and its code is reported at place 1012.
  current_version(failing).value("ProgramFilesDir", z("C:\\p")).fail_value_at = 0;
  reports.clear();
  EXPECT_EQ(read(failing, reports), "");
  EXPECT_EQ(reports, (Reports{{5, 1012}}));

  Table overlong;
  // A 300-byte value gives an empty result but no report at all, unlike the cases above.
  current_version(overlong).value("ProgramFilesDir", z(std::string(300, 'x')));
  reports.clear();
  EXPECT_EQ(read(overlong, reports), "");
  EXPECT_TRUE(reports.empty());
}

}  // namespace
