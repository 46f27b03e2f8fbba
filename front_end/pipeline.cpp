/*
 * Maps each target and tool to a program file and each tool exit status to a message, and builds
 * what a child run needs: the quoted command line, a check of it against max_tool_arguments and
 * max_command_line, and two kinds of response file. The path helpers step through code page 932
 * text a character at a time with is_lead_byte, so a second byte is never read as a letter or a
 * separator. Nothing here keeps state.
 */
#include "front_end/pipeline.hpp"

#include <cstdio>

namespace Front_end {

namespace {

// Rows are indexed by the Target value and columns by the Tool value, so those values must stay
// within 0 to 4 and 0 to 2.
const char* const tool_table[5][3] = {
    {"brevix.exe", "zelmic.exe", "corlet.exe"},
    {"brevix504.exe", "zelmic504.exe", "corlet504.exe"},
    {"brevix505.exe", "zelmic505.exe", "corlet505.exe"},
    {"brevixp25.exe", "zelmicp25.exe", "corletp25.exe"},
    {"brevixp30.exe", "zelmicp30.exe", "corletp30.exe"},
};

const char* const exit_code_messages[15] = {
    "壊れているクラスがあります。",
    "壊れているクラスがあります。",
    "JAM ファイルまたは JAD ファイルが壊れています。",
    "コード検証に失敗しました。",
    "コード検証に失敗しました。",
    "足りないクラスがあります。",
    "足りないメソッドがあります。",
    "継承関係に問題があります。",
    "ファイルが壊れています。",
    "ファイルの作成、読み込みに関してエラーが発生しました。",
    "アセンブラに関する内部エラーが発生しました。",
    "継承関係に関する内部エラーが発生しました。",
    "コード検証に関する内部エラーが発生しました。",
    "IOに関する内部エラーが発生しました。",
    "内部エラーが発生しました。",
};

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Offset of the last character of `text`: the lead byte when it is a
// double-byte character.
std::size_t last_character(std::string_view text) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    last = i;
    // A lead byte with a byte after it takes that byte along, and a lead byte at the very end
    // counts alone. For "ab" followed by one double-byte character the result is 2, the offset of
    // its lead byte.
    if (is_lead_byte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ++i;
  }
  return last;
}

}  // namespace

std::string tool_program(Target target, Tool tool) {
  return tool_table[static_cast<int>(target)][static_cast<int>(tool)];
}

std::string exit_code_message(int status) {
  // Status n reads entry n - 1. Status 0, a negative status and 16 or above all read the last
  // entry, the same as status 15.
  return exit_code_messages[status >= 1 && status <= 15 ? status - 1 : 14];
}

std::string phase_error_text(int phase, int status) {
  std::string message = exit_code_message(status);
  char text[512];
  std::snprintf(text, sizeof text, "%s(Phase = %d)", message.c_str(), phase);
  return text;
}

bool is_packed(std::string_view name) {
  if (name.size() < 4) return true;
  std::string end;
  for (char c : name.substr(name.size() - 4)) end += ascii_lower(c);
  return end != ".jar" && end != ".jam" && end != ".jad" && end != ".kjx";
}

std::string jar_path_of(std::string_view descriptor) {
  if (descriptor.empty()) return "r";
  // Cutting at the last character's offset drops both bytes of a final double-byte character;
  // "game.jad" and "game.jam" both give "game.jar".
  return std::string(descriptor.substr(0, last_character(descriptor))) + "r";
}

std::string file_name_of(std::string_view path) {
  auto at = last_backslash(path);
  return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

bool is_inside(std::string_view folder, std::string_view path) {
  // A trailing backslash is dropped only where last_backslash places it at the final byte, so a
  // final 0x5C byte that it does not count as a separator stays.
  while (!folder.empty() && folder.back() == '\\' && last_backslash(folder) == folder.size() - 1)
    folder.remove_suffix(1);
  if (path.size() < folder.size()) return false;
  for (std::size_t i = 0; i < folder.size(); ++i) {
    if (is_lead_byte(static_cast<unsigned char>(folder[i])) && i + 1 < folder.size()) {
      if (folder[i] != path[i] || folder[i + 1] != path[i + 1]) return false;
      ++i;
    } else if (ascii_lower(folder[i]) != ascii_lower(path[i])) {
      return false;
    }
  }
  // The byte after the folder must be a separator: folder "C:\work" with path "C:\workshop\a"
  // fails here.
  return path.size() == folder.size() || path[folder.size()] == '\\';
}

std::string command_line(std::string_view program, const std::vector<std::string>& arguments) {
  std::string line = "\"" + std::string(program) + "\"";
  for (const auto& argument : arguments) line += " \"" + argument + "\"";
  return line;
}

bool fits_limits(std::string_view program, const std::vector<std::string>& arguments) {
  if (arguments.size() > max_tool_arguments) return false;
  // Counts the way command_line builds the line: two quotes round the program, and a blank plus
  // two quotes for each argument; the + 1 is the terminator. "a.exe" with the argument "x" gives 7
  // + 4 = 11, checked as 12.
  std::size_t length = program.size() + 2;
  for (const auto& argument : arguments) length += argument.size() + 3;
  return length + 1 <= max_command_line;
}

std::string tool_response_text(const std::vector<std::string>& files) {
  std::string text;
  for (const auto& file : files) text += "\"" + file + "\"\r\n";
  return text;
}

std::string jar_response_text(const std::vector<std::string>& files) {
  std::string text;
  for (const auto& file : files) {
    std::string name = file;
    for (auto at : positions_of(name, '\\')) name[at] = '/';
    bool quote = false;
    for (char c : name) quote = quote || c == ' ' || c == '\t' || c == '#' || c == '\'';
    text += quote ? "\"" + name + "\"\r\n" : name + "\r\n";
  }
  return text;
}

}  // namespace Front_end
