#include "toolkit/io/output_files.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "toolkit/failures.hpp"
#include "toolkit/io/files.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

namespace Io {

namespace {

namespace fs = std::filesystem;

const char temporary_suffix[] = ".zelmic-new";

std::string lower_file_name(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    for (char& ch : name)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return name;
}

void remove_quietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

void write_whole_file(const std::string& path, const std::string& report_as, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) throw SystemError(report_as + ": " + system_text(errno));
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        remove_quietly(path);
        throw SystemError(system_text(err));
    }
}

// Renames the file over the target, replacing it; false with errno-style text on failure.
bool replace_file(const std::string& from, const std::string& to, std::string& error) {
#ifdef _WIN32
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    error = std::system_category().message(static_cast<int>(GetLastError()));
    return false;
#else
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = system_text(errno);
    return false;
#endif
}

}  // namespace

void write_output_files(const std::vector<output_file>& outputs) {
    std::vector<std::string> written;
    written.reserve(outputs.size());
    try {
        for (const output_file& o : outputs) {
            std::string temporary = o.path + temporary_suffix;
            write_whole_file(temporary, o.path, o.bytes);
            written.push_back(std::move(temporary));
        }
    } catch (...) {
        for (const std::string& t : written) remove_quietly(t);
        throw;
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        std::string error;
        if (!replace_file(written[i], outputs[i].path, error)) {
            for (std::size_t j = i; j < written.size(); ++j) remove_quietly(written[j]);
            throw SystemError(outputs[i].path + ": " + error);
        }
    }
}

void delete_replaced_inputs(const std::vector<std::string>& inputs, const std::vector<output_file>& outputs) {
    std::unordered_map<std::string, std::vector<const std::string*>> written;
    for (const output_file& o : outputs) written[lower_file_name(o.path)].push_back(&o.path);
    for (const std::string& p : inputs) {
        bool was_written = false;
        if (auto it = written.find(lower_file_name(p)); it != written.end()) {
            for (const std::string* w : it->second) {
                std::error_code ec;
                if (fs::equivalent(p, *w, ec)) was_written = true;
            }
        }
        if (was_written) continue;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(p, ec))) continue;
        if (std::remove(p.c_str()) != 0) throw SystemError(p + ": " + system_text(errno));
    }
}

}  // namespace Io
