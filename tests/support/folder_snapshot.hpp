// What a folder holds, for tests that check a run left the user's files as they were.
#pragma once

#include <map>
#include <string>

namespace test_support {

// Every entry below `root`, links not followed, by its path relative to `root`: "folder",
// "link <target>", "special" (a pipe or a device, never read) or "file <bytes>".
std::map<std::string, std::string> snapshot(const std::string& root);

}  // namespace test_support
