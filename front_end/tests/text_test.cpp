/*
 * Checks the code page 932 text helpers: path scans that step over double-byte characters whose
 * second byte is 0x5C, the file-type filter for each target, and the conversion of "|" separators
 * into NULs.
 */
#include "front_end/text.hpp"

#include <gtest/gtest.h>

using namespace Front_end;

namespace {

// "ソ" is 0x83 0x5C and "ポ" 0x83 0x7C in code page 932: their second bytes are
// "\" and "|", which no scan may take for separators.
TEST(Cp932Text, LiteralsAreCodePage932) {
  EXPECT_EQ(std::string("ソポ"), "\x83\x5C\x83\x7C");
}

TEST(Cp932Text, PathScansStepOverDoubleByteCharacters) {
  EXPECT_EQ(folder_of("C:\\ソフト\\zelmicui.exe"), "C:\\ソフト\\");
  EXPECT_EQ(folder_of("C:\\アプリ\\ソ"), "C:\\アプリ\\");
  EXPECT_EQ(folder_of("zelmicui.exe"), "");
  // A lone "ソ" holds no backslash, although its second byte is 0x5C.
  EXPECT_EQ(last_backslash("ソ"), std::string::npos);

  EXPECT_EQ(folders_above("C:\\ソフト\\表\\work\\."),
            (std::vector<std::string>{"C:\\ソフト", "C:\\ソフト\\表", "C:\\ソフト\\表\\work"}));
  // The drive prefix "C:" is never listed, so "C:\file" gives none, while a relative first folder
  // such as "work" is.
  EXPECT_EQ(folders_above("work\\."), std::vector<std::string>{"work"});
  EXPECT_TRUE(folders_above("C:\\file").empty());
}

TEST(Cp932Text, FilterPerTarget) {
  struct {
    Target target;
    const char* filter;
  } cases[] = {
      {Target::standard, "JAM ファイル (*.jam)|*.jam||"},
      {Target::docomo_504i, "JAM ファイル (*.jam)|*.jam||"},
      {Target::docomo_505i, "JAM ファイル (*.jam)|*.jam||"},
      {Target::kddi_phase25, "JAD ファイル (*.jad)|*.jad||"},
      {Target::kddi_phase30, "JAD ファイル (*.jad)|*.jad||"},
  };
  for (const auto& c : cases) EXPECT_EQ(application_filter(c.target), c.filter) << static_cast<int>(c.target);

  EXPECT_EQ(system_filter("JAD ファイル (*.jad)|*.jad||"),
            std::string("JAD ファイル (*.jad)\0*.jad\0\0", std::string("JAD ファイル (*.jad)").size() + 8));
  // 14 bytes: "ポ (*.x)" is 8, then NUL, "*.x" and two NULs. The "|" byte inside "ポ" stays as it
  // is.
  EXPECT_EQ(system_filter("ポ (*.x)|*.x||"), std::string("ポ (*.x)\0*.x\0\0", 14));
}

}  // namespace
