// What a folder holds, for tests that check a run left the user's files as they were.
#pragma once

#include <map>
#include <string>

namespace test_support {

// Every entry below `root`, links not followed, by its path relative to `root`: "folder",
// "link <target>", "special" (a pipe or a device, never read) or "file <bytes>".
std::map<std::string, std::string> snapshot(const std::string& root);

// The entries of `got` missing from `want`, differing or extra, a line each ("p/A.class
// differs"), the first dozen and a count of the rest; empty when the two are equal.
std::string differences(const std::map<std::string, std::string>& want, const std::map<std::string, std::string>& got);

}  // namespace test_support
