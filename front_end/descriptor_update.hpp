// Rewrites the jar size and time entries of a jam or jad descriptor after a
// compression, keeping every other entry in value and order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Front_end {

// "%s, %02d %s %d %02d:%02d:%02d": day-of-week name (Sunday 0), day of month,
// month name (January 1), year, hour, minute, second.
std::string descriptor_time_text(int day_of_week, int day, int month, int year, int hour, int minute,
                                 int second);

// The descriptor text `content` with `AppSize` and `MIDlet-Jar-Size` set to
// `jar_size` and `LastModified` to `time_text`; every line ends with a line feed.
std::string updated_descriptor(std::string_view content, std::int64_t jar_size, std::string_view time_text);

// The contents of the user's descriptor at `path`, read as the tools read one: a regular
// file of a bounded size, so that a device or a pipe in its place is refused instead of
// read for ever. None when it is not such a file or cannot be read.
std::optional<std::string> read_descriptor(const std::string& path);

// Rewrites the descriptor at `path` as updated_descriptor does. The new text is
// written beside it and renamed over it, so on failure the descriptor is left
// as it was. Returns whether it succeeded.
bool rewrite_descriptor(const std::string& path, std::int64_t jar_size, std::string_view time_text);

}  // namespace Front_end
