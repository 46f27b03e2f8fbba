#include "front_end/descriptor_update.hpp"

#include <cstdio>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace Front_end {

namespace {

const char* const date_names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Jan", "Feb", "Mar",
                                  "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* date_name(int index, int first, int count) {
  return index >= 0 && index < count ? date_names[first + index] : "???";
}

// One line of a descriptor: a key and value, or a line without a separator that
// is written back as it was.
struct Line {
  bool has_separator = false;
  std::string key;
  std::string value;  // the whole line (without its end) when there is no separator
};

std::string_view without_line_end(std::string_view line) {
  auto end = line.find_first_of("\r\n");
  return line.substr(0, end == std::string_view::npos ? line.size() : end);
}

// Splits one line (its line feed included, if any) as the tools' descriptors are
// laid out. Sets `colon` when the separator is ":".
Line parse_line(std::string_view line, bool& colon) {
  Line parsed;
  auto key_end = line.find_first_of("=: ");
  auto separator = line.find_first_of("=:");
  if (separator == std::string_view::npos) {
    parsed.value = without_line_end(line);
    return parsed;
  }
  parsed.has_separator = true;
  parsed.key = line.substr(0, key_end);
  if (line[separator] == ':') colon = true;
  auto value_start = line.find_first_not_of(' ', separator + 1);
  if (value_start == std::string_view::npos) value_start = line.size();
  parsed.value = without_line_end(line.substr(value_start));
  return parsed;
}

bool write_all(std::FILE* file, const std::string& bytes) {
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  bool closed = std::fclose(file) == 0;
  return written && closed;
}

bool replace_file(const std::string& from, const std::string& to) {
#ifdef _WIN32
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

std::string descriptor_time_text(int day_of_week, int day, int month, int year, int hour, int minute,
                                 int second) {
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %d %02d:%02d:%02d", date_name(day_of_week, 0, 7), day,
                date_name(month - 1, 7, 12), year, hour, minute, second);
  return text;
}

std::string updated_descriptor(std::string_view content, std::int64_t jar_size, std::string_view time_text) {
  bool colon = false;
  std::vector<Line> lines;
  while (!content.empty()) {
    auto end = content.find('\n');
    auto length = end == std::string_view::npos ? content.size() : end + 1;
    lines.push_back(parse_line(content.substr(0, length), colon));
    content.remove_prefix(length);
  }
  std::string size = std::to_string(jar_size);
  std::string out;
  for (const auto& line : lines) {
    if (!line.has_separator) {
      out += line.value;
    } else if (line.key == "AppSize") {
      out += line.key + " = " + size;
    } else if (line.key == "LastModified") {
      out += line.key + " = ";
      out += time_text;
    } else if (line.key == "MIDlet-Jar-Size") {
      out += "MIDlet-Jar-Size: " + size;
    } else {
      out += line.key + (colon ? ": " : " = ") + line.value;
    }
    out += '\n';
  }
  return out;
}

bool rewrite_descriptor(const std::string& path, std::int64_t jar_size, std::string_view time_text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::string content;
  char buffer[4096];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, count);
  bool read_ok = !std::ferror(file);
  std::fclose(file);
  if (!read_ok) return false;

  std::string temporary = path + ".tmp";
  file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  if (!write_all(file, updated_descriptor(content, jar_size, time_text)) || !replace_file(temporary, path)) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace Front_end
