#include "tests/support/folder_snapshot.hpp"

#include <filesystem>

#include "tests/support/run_program.hpp"

namespace test_support {

namespace fs = std::filesystem;

std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), root).string();
        if (it->is_symlink()) {
            out[name] = "link " + fs::read_symlink(it->path()).string();
        } else if (it->is_directory()) {
            out[name] = "folder";
        } else if (!it->is_regular_file()) {
            out[name] = "special";  // a pipe: reading it would wait for ever
        } else {
            out[name] = "file " + read_file(it->path().string());
        }
    }
    return out;
}

}  // namespace test_support
