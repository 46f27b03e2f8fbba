/*
 * Checks updated_descriptor on whole texts, descriptor_time_text on two dates, and
 * rewrite_descriptor on real files in a fresh temporary folder for each test. The text cases pin
 * down how separators, blanks, key case and line ends come back. The file cases check the bytes
 * written, that no other file is left beside the descriptor, and that a missing file, a symbolic
 * link, a pipe, a device and an oversized file each give false and leave what was there.
 */
#include "front_end/descriptor_update.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "tests/support/run_program.hpp"

namespace fs = std::filesystem;
using Front_end::descriptor_time_text;
using Front_end::rewrite_descriptor;
using Front_end::updated_descriptor;

namespace {

const std::string time_text = "Fri, 01 Apr 2005 09:05:07";

struct Case {
  const char* name;
  std::string before;
  std::string after;
};

TEST(DescriptorUpdate, RewritesSizeAndTimeEntries) {
  // In the third case AppName comes before the colon line yet still turns to ": ", since the colon
  // choice is made over all lines before any is written. In the fourth only spaces after the
  // separator are skipped, so the tab stays, and "AppVer=1.0" comes back with " = ".
  const Case cases[] = {
      {"jam with CR LF line ends",
       "AppName = Game\r\nAppSize = 1000\r\nLastModified = Mon, 01 Jan 2001 00:00:00\r\nAppClass = a\r\n",
       "AppName = Game\nAppSize = 23456\nLastModified = Fri, 01 Apr 2005 09:05:07\nAppClass = a\n"},
      {"jad keeps colons",
       "MIDlet-Name: Game\r\nMIDlet-Jar-Size: 1000\r\nMIDlet-1: Game, /i.png, Main\r\n",
       "MIDlet-Name: Game\nMIDlet-Jar-Size: 23456\nMIDlet-1: Game, /i.png, Main\n"},
      {"one colon line turns the jam to colons but not the size and time",
       "AppName = Game\nAppSize = 1000\nLastModified = x\nAppClass: a\nAppParam = p\n",
       "AppName: Game\nAppSize = 23456\nLastModified = Fri, 01 Apr 2005 09:05:07\nAppClass: a\nAppParam: p\n"},
      {"blanks inside and after a value stay, a tab after the separator stays",
       "AppName =   Big  Game  \nAppParam =\t x\nAppVer=1.0\n",
       "AppName = Big  Game  \nAppParam = \t x\nAppVer = 1.0\n"},
      {"size and time keys are exact, case included", "appsize = 1\nAppSize2 = 2\n",
       "appsize = 1\nAppSize2 = 2\n"},
      {"missing entries are not added; last line without line feed", "AppName = Game", "AppName = Game\n"},
      {"MIDlet-Jar-Size is written with a colon in an equals descriptor", "MIDlet-Jar-Size = 5\n",
       "MIDlet-Jar-Size: 23456\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(updated_descriptor(c.before, 23456, time_text), c.after) << c.name;
  }
}

// Lines beyond the layout the tools write: long lines stay whole, lines without a
// separator (empty ones included) come back as they were.
TEST(DescriptorUpdate, KeepsLongLinesAndLinesWithoutSeparator) {
  std::string long_value(2000, 'v');
  // This "=" stays in the value, since a line splits at its first separator only.
  long_value[510] = '=';  // where a 511-byte read would have split the line
  std::string long_key(600, 'k');
  std::string before = "AppParam = " + long_value + "\r\n" + long_key + " = x\n" + "# note without separator\r\n" +
                       "\n" + "AppSize = 1\n";
  std::string after = "AppParam = " + long_value + "\n" + long_key + " = x\n" + "# note without separator\n" +
                      "\n" + "AppSize = 23456\n";
  EXPECT_EQ(updated_descriptor(before, 23456, time_text), after);
}

TEST(DescriptorUpdate, TimeText) {
  EXPECT_EQ(descriptor_time_text(5, 1, 4, 2005, 9, 5, 7), time_text);
  EXPECT_EQ(descriptor_time_text(0, 31, 12, 1999, 23, 59, 58), "Sun, 31 Dec 1999 23:59:58");
}

class DescriptorFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = test_support::make_temp_folder("front-end-descriptor");
    path = (folder / "game.jam").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  // Binary streams, so CR bytes go to and come from the file as they are.
  void write(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  std::string read() {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  fs::path folder;
  std::string path;
};

TEST_F(DescriptorFile, ReplacesTheFileAndLeavesNothingBeside) {
  write("AppSize = 1\r\nAppClass = a\r\n");
  ASSERT_TRUE(rewrite_descriptor(path, 42, time_text));
  EXPECT_EQ(read(), "AppSize = 42\nAppClass = a\n");
  // One entry: the descriptor alone, with nothing of the write left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(DescriptorFile, FailureLeavesTheDescriptorAsItWas) {
  // SetUp creates no descriptor, so the read fails.
  EXPECT_FALSE(rewrite_descriptor(path, 42, time_text)) << "missing descriptor";

  // A descriptor that is a symbolic link is not written through: the file it points to
  // stays as it was, and so does the link.
  const std::string original = "AppSize = 1\r\nAppClass = a\r\n";
  const fs::path target = folder / "elsewhere.jam";
  std::ofstream(target, std::ios::binary) << original;
  fs::create_symlink(target, path);
  EXPECT_FALSE(rewrite_descriptor(path, 42, time_text));
  EXPECT_TRUE(fs::is_symlink(path));
  // read() follows the link, so this shows the bytes of the file it points to.
  EXPECT_EQ(read(), original);
  // The target and the link, and nothing else.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

#ifndef _WIN32
// A pipe or a device in place of the descriptor is refused at once instead of waited on or
// read for ever, and a descriptor longer than any phone's is not read whole.
TEST_F(DescriptorFile, RefusesWhatIsNotARegularFileOrTooLong) {
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_FALSE(rewrite_descriptor(path, 42, time_text)) << "pipe";
  fs::remove(path);

  EXPECT_FALSE(rewrite_descriptor("/dev/zero", 42, time_text)) << "device";

  write("AppClass = a\n");
  // 16 << 20 is 16777216 bytes, and one byte more must be refused; the size check afterwards shows
  // that the file was not rewritten.
  fs::resize_file(path, (std::uintmax_t{16} << 20) + 1);
  EXPECT_FALSE(rewrite_descriptor(path, 42, time_text)) << "longer than 16 MiB";
  EXPECT_EQ(fs::file_size(path), (std::uintmax_t{16} << 20) + 1);
}
#endif

TEST_F(DescriptorFile, LoneCarriageReturnsEndLines) {
  // Each lone CR ends a line, the last one included, and comes back as a line feed.
  write("AppName = T\rAppSize = 1\rAppClass = Main\r");
  ASSERT_TRUE(rewrite_descriptor(path, 42, time_text));
  EXPECT_EQ(read(), "AppName = T\nAppSize = 42\nAppClass = Main\n");
}

}  // namespace
