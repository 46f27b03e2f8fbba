/*
 * Records a folder tree as a map from each entry's path relative to the root to a tagged
 * description, so two snapshots can be compared. differences reports the entries of want that are
 * missing or changed, in name order, then the extras of got, capped at twelve lines.
 */
#include "tests/support/folder_snapshot.hpp"

#include <filesystem>
#include <vector>

#include "tests/support/run_program.hpp"

namespace test_support {

namespace fs = std::filesystem;

std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> out;
    // The iterator does not descend into symlinked folders, so a link's target outside root is
    // never read.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), root).string();
        if (it->is_symlink()) {
            // The symlink test comes first because is_directory and is_regular_file follow the
            // link.
            out[name] = "link " + fs::read_symlink(it->path()).string();
        } else if (it->is_directory()) {
            out[name] = "folder";
        } else if (!it->is_regular_file()) {
            out[name] = "special";  // a pipe: reading it would wait for ever
        } else {
            // The whole content is stored, so any changed byte makes the entry differ.
            out[name] = "file " + read_file(it->path().string());
        }
    }
    return out;
}

std::string differences(const std::map<std::string, std::string>& want, const std::map<std::string, std::string>& got) {
    std::vector<std::string> lines;
    for (const auto& [name, e] : want) {
        auto it = got.find(name);
        if (it == got.end()) lines.push_back(name + " is missing");
        else if (it->second != e) lines.push_back(name + " differs");
    }
    for (const auto& [name, e] : got)
        if (!want.count(name)) lines.push_back(name + " is extra");
    std::string out;
    for (std::size_t k = 0; k < lines.size() && k < 12; ++k) out += lines[k] + "\n";
    // For example, 15 lines give the first twelve and then "and 3 more".
    if (lines.size() > 12) out += "and " + std::to_string(lines.size() - 12) + " more\n";
    return out;
}

}  // namespace test_support
