#include "front_end/pipeline.hpp"

#include <gtest/gtest.h>

using namespace Front_end;

namespace {

TEST(Pipeline, ToolsOfEachTarget) {
  EXPECT_EQ(tool_program(Target::standard, Tool::name_shortener), "brevix.exe");
  EXPECT_EQ(tool_program(Target::docomo_504i, Tool::class_merger), "zelmic504.exe");
  EXPECT_EQ(tool_program(Target::docomo_505i, Tool::stack_map_tool), "corlet505.exe");
  EXPECT_EQ(tool_program(Target::kddi_phase25, Tool::class_merger), "zelmicp25.exe");
  EXPECT_EQ(tool_program(Target::kddi_phase30, Tool::name_shortener), "brevixp30.exe");
  EXPECT_EQ(tool_program(Target::kddi_phase30, Tool::stack_map_tool), "corletp30.exe");
}

TEST(Pipeline, PhaseErrorsForEveryStatus) {
  EXPECT_EQ(phase_error_text(1, 3), "JAM ファイルまたは JAD ファイルが壊れています。(Phase = 1)");
  EXPECT_EQ(phase_error_text(3, 4), "コード検証に失敗しました。(Phase = 3)");
  EXPECT_EQ(exit_code_message(1), exit_code_message(2));
  EXPECT_EQ(exit_code_message(10), "ファイルの作成、読み込みに関してエラーが発生しました。");
  EXPECT_EQ(exit_code_message(14), "IOに関する内部エラーが発生しました。");
  // Outside the table: a status that could not be read, a child that did not
  // start, a crash code.
  for (int status : {0, 16, 999, -1, static_cast<int>(0xC0000005u)})
    EXPECT_EQ(phase_error_text(2, status), "内部エラーが発生しました。(Phase = 2)") << status;
}

TEST(Pipeline, PackedNames) {
  for (const char* name : {"a.class", "META-INF\\MANIFEST.MF", "jar", "x.jarx", "ソフト.txt", "a.zip"})
    EXPECT_TRUE(is_packed(name)) << name;
  for (const char* name : {"x.JAR", "y.Kjx", "game.jam", "sub\\app.JAD", ".jar"})
    EXPECT_FALSE(is_packed(name)) << name;
}

TEST(Pipeline, DescriptorPathsAndNames) {
  EXPECT_EQ(jar_path_of("C:\\apps\\game.jam"), "C:\\apps\\game.jar");
  EXPECT_EQ(jar_path_of("C:\\apps\\game.jad"), "C:\\apps\\game.jar");
  // A double-byte last character is replaced whole.
  EXPECT_EQ(jar_path_of("C:\\apps\\ゲーム.jaソ"), "C:\\apps\\ゲーム.jar");
  EXPECT_EQ(file_name_of("C:\\apps\\game.jam"), "game.jam");
  EXPECT_EQ(file_name_of("C:\\ソフト\\ソ.jam"), "ソ.jam");
  EXPECT_EQ(file_name_of("game.jam"), "game.jam");
}

TEST(Pipeline, InsideTheWorkFolder) {
  const std::string work = "C:\\Zelmic\\work";
  EXPECT_TRUE(is_inside(work, "C:\\Zelmic\\work\\game.jam"));
  EXPECT_TRUE(is_inside(work, "c:\\zelmic\\WORK\\sub\\game.jam"));
  EXPECT_TRUE(is_inside(work, "C:\\Zelmic\\work"));
  EXPECT_TRUE(is_inside(work + "\\", "C:\\Zelmic\\work\\game.jam"));
  EXPECT_FALSE(is_inside(work, "C:\\Zelmic\\workshop\\game.jam"));
  EXPECT_FALSE(is_inside(work, "C:\\Zelmic\\game.jam"));
  // "ソ" ends with 0x5C: no folder boundary there, and no case folding of its
  // second byte.
  EXPECT_TRUE(is_inside("C:\\ソフト\\work", "C:\\ソフト\\work\\a.jam"));
  EXPECT_TRUE(is_inside("C:\\ソ", "C:\\ソ\\a.jam"));
  EXPECT_FALSE(is_inside("C:\\ソ", "C:\\ソフト\\a.jam"));
  // "ア" is 0x83 0x41 and "ッ" 0x83 0x61: their second bytes differ only as
  // ASCII case would.
  EXPECT_FALSE(is_inside("C:\\ア", "C:\\ッ\\a.jam"));
}

TEST(Pipeline, CommandLinesAndTheirLimits) {
  EXPECT_EQ(command_line("C:\\z\\brevix.exe", {"C:\\z\\work", "C:\\z\\work\\a b.jam"}),
            "\"C:\\z\\brevix.exe\" \"C:\\z\\work\" \"C:\\z\\work\\a b.jam\"");
  EXPECT_EQ(command_line("jar.exe", {}), "\"jar.exe\"");

  std::vector<std::string> arguments(256, "a");
  EXPECT_TRUE(fits_limits("p", arguments));
  arguments.push_back("a");
  EXPECT_FALSE(fits_limits("p", arguments));
  // 8192 bytes with the terminator: "p" in quotes (3) plus n arguments of
  // blank, quotes and text.
  std::vector<std::string> long_one{std::string(8192 - 1 - 3 - 3, 'x')};
  EXPECT_TRUE(fits_limits("p", long_one));
  long_one[0] += 'x';
  EXPECT_FALSE(fits_limits("p", long_one));
  EXPECT_EQ(command_line("p", long_one).size() + 1, max_command_line + 1);
}

TEST(Pipeline, ResponseFiles) {
  EXPECT_EQ(tool_response_text({"C:\\w\\a.class", "C:\\w\\ソ\\b.class"}),
            "\"C:\\w\\a.class\"\r\n\"C:\\w\\ソ\\b.class\"\r\n");
  // Folder separators become "/"; the "\" byte inside "ソ" stays.
  EXPECT_EQ(jar_response_text({"META-INF\\MANIFEST.MF", "ソ\\b c.class", "x#.class", "d\\e.class"}),
            "META-INF/MANIFEST.MF\r\n\"ソ/b c.class\"\r\n\"x#.class\"\r\nd/e.class\r\n");
}

}  // namespace
