/*
 * Compiles Java fixture sources with ecj into a cache folder named after a hash of every input, so
 * later requests in any test program reuse the class files. compile_fixture builds ecj's argument
 * list and the hash side by side. On a cache miss it compiles into a staging folder private to the
 * process and then renames that folder's classes into place. files_below gives sorted file lists
 * both for hashing and for expanding source folders. File and process access goes through
 * run_program.hpp.
 */
#include "tests/support/compile_fixture.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "tests/support/run_program.hpp"

namespace fs = std::filesystem;

namespace test_support {

namespace {

// FNV-1a over the bytes of everything that goes into a compilation.
struct hasher {
    std::uint64_t value = 14695981039346656037ull;
    void add(const std::string& bytes) {
        for (unsigned char c : bytes) {
            value ^= c;
            value *= 1099511628211ull;
        }
        // The length ends each part, so that ("ab", "c") and ("a", "bc") differ.
        for (std::size_t n = bytes.size(), i = 0; i < 8; ++i, n >>= 8) {
            value ^= n & 0xff;
            value *= 1099511628211ull;
        }
    }
    std::string hex() const {
        char text[17];
        // Zero padding gives every cache folder name exactly 16 hex digits, and text holds those
        // plus the NUL.
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
        return text;
    }
};

// Adds the names and contents of every file of each entry of a class path.
void add_class_path(hasher& h, const std::string& path) {
    // The path text is hashed as well as the files it reaches, so reordering the entries changes
    // the hash.
    h.add(path);
    std::size_t start = 0;
    // Using <= also visits the empty entry after a trailing colon. An empty path runs the loop
    // once and adds only its own length.
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        const std::string entry = path.substr(start, end - start);
        if (fs::is_directory(entry)) {
            // With extension "" every file matches. Each name is hashed with its content, so a
            // renamed file also changes the hash.
            for (const std::string& file : files_below(entry, "")) h.add(file + read_file(file));
        } else if (fs::is_regular_file(entry)) {
            h.add(read_file(entry));
        }
        start = end + 1;
    }
}

// Tries each PATH folder in order, or /usr/bin when PATH is unset, and returns the first
// executable ecj.
std::string find_ecj() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/ecj";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    throw std::runtime_error("ecj not found on PATH");
}

}  // namespace

std::string compile_fixture(const fixture& f) {
    std::vector<std::string> args;
    switch (f.variant) {
    case ecj_variant::java13: args = {"-1.3"}; break;
    case ecj_variant::java13_inline_jsr: args = {"-1.3", "-inlineJSR"}; break;
    case ecj_variant::java14: args = {"-1.4"}; break;
    }
    args.push_back("-nowarn");
    args.insert(args.end(), f.options.begin(), f.options.end());

    hasher h;
    // The flags are hashed before the class paths are appended, because for class paths the hash
    // takes the files' contents and not just the argument text.
    for (const std::string& a : args) h.add(a);
    if (f.bootclasspath) {
        args.insert(args.end(), {"-bootclasspath", *f.bootclasspath});
        h.add("-bootclasspath");
        add_class_path(h, *f.bootclasspath);
    }
    if (f.classpath) {
        args.insert(args.end(), {"-classpath", *f.classpath});
        h.add("-classpath");
        add_class_path(h, *f.classpath);
    }
    std::vector<std::string> files;
    for (const std::string& s : f.sources) {
        // A folder adds its .java files in name order. Any other entry goes to ecj exactly as
        // given.
        if (fs::is_directory(s)) {
            for (const std::string& file : files_below(s, ".java")) files.push_back(file);
        } else {
            files.push_back(s);
        }
    }
    for (const std::string& file : files) h.add(file + read_file(file));
    for (const auto& [name, text] : f.texts) h.add(name + text);

    const fs::path cached = fs::path(ZELMIC_FIXTURE_DIR) / h.hex();
    // The cached folder appears only through the rename below, so its existence means it is
    // complete.
    if (fs::exists(cached)) return cached.string();

    // The pid suffix gives each concurrent test program its own staging folder. remove_all clears
    // one left by an earlier process that had the same pid.
    const fs::path part = cached.string() + ".part" + std::to_string(getpid());
    fs::remove_all(part);
    fs::create_directories(part / "classes");
    // Written texts join files only after hashing, so the staging path never enters the hash.
    for (const auto& [name, text] : f.texts) {
        const fs::path file = part / "sources" / name;
        fs::create_directories(file.parent_path());
        write_file(file.string(), text);
        files.push_back(file.string());
    }
    args.insert(args.end(), {"-d", (part / "classes").string()});
    args.insert(args.end(), files.begin(), files.end());
    // ecj is looked for only on a cache miss, so cached fixtures need no ecj on PATH.
    const program_result r = run_program(find_ecj(), args);
    if (r.status != 0) {
        std::string command = "ecj";
        for (const std::string& a : args) command += " " + a;
        // The staging folder is removed before throwing, and the message carries the full command
        // and both outputs.
        fs::remove_all(part);
        throw std::runtime_error("ecj failed (status " + std::to_string(r.status) + "): " + command + "\n" + r.out +
                                 r.err);
    }
    // Renaming fails when another test program finished the same fixture first: its folder
    // holds the same classes.
    std::error_code ec;
    // These overloads report failure through ec instead of throwing, so losing the race still
    // returns the winner's folder.
    fs::rename(part / "classes", cached, ec);
    fs::remove_all(part, ec);
    return cached.string();
}

std::string target_classes(const std::string& library) {
    return std::string(ZELMIC_BUILD_DIR) + "/platform_libraries/" + library + "/classes";
}

void copy_folder(const std::string& from, const std::string& to) {
    fs::create_directories(to);
    // Files in to that have the same names are replaced, and files found only in to are kept.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::vector<std::string> files_below(const std::string& folder, const std::string& extension) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = e.path().string();
        if (e.is_regular_file() && name.size() >= extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            found.push_back(name);
    }
    // Sorting gives a fixed order, which the hash in compile_fixture depends on.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace test_support
