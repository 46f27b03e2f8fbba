#include "front_end/descriptor_update.hpp"

#include <cstdio>
#include <vector>

#include "toolkit/failures.hpp"
#include "toolkit/fileio.hpp"
#include "toolkit/io/files.hpp"
#include "toolkit/io/pending_writes.hpp"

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
  // A line ends at LF, CR LF or a lone CR.
  while (!content.empty()) {
    auto end = content.find_first_of("\r\n");
    auto length = content.size();
    if (end != std::string_view::npos) {
      length = end + 1;
      if (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n') ++length;
    }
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

std::optional<std::string> read_descriptor(const std::string& path) {
  try {
    return Fileio::read_file(path, Io::descriptor_limit);
  } catch (const SystemError&) {
    return std::nullopt;
  }
}

bool rewrite_descriptor(const std::string& path, std::int64_t jar_size, std::string_view time_text) {
  auto content = read_descriptor(path);
  if (!content) return false;

  // Written beside the descriptor and renamed over it: a failure leaves it as it was.
  try {
    Io::pending_writes out;
    out.add(path, updated_descriptor(*content, jar_size, time_text));
    out.commit();
  } catch (const SystemError&) {
    return false;
  }
  return true;
}

}  // namespace Front_end
