// Fuzz target of the KJX unpacker. Each input is stored as "in.kjx" in a folder "work"
// inside a private folder and unpacked there. Any bytes must either unpack or fail as a
// broken or cut-short archive; nothing may be written outside "work", and a failed unpack
// leaves nothing but the archive behind. The target changes the current folder at start:
// give it corpus and artifact paths that are absolute.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "toolkit/failures.hpp"
#include "toolkit/io/kjx.hpp"

namespace fs = std::filesystem;

namespace {

fs::path outer;

std::size_t count_entries(const fs::path& p) {
    std::size_t n = 0;
    for (auto it = fs::directory_iterator(p); it != fs::directory_iterator(); ++it) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char templ[] = "/tmp/zelmic-kjx-fuzz-XXXXXX";
    if (!mkdtemp(templ)) std::abort();
    outer = templ;
    fs::create_directory(outer / "work");
    fs::current_path(outer / "work");
    std::atexit([] { fs::remove_all(outer); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out("in.kjx", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool failed = false;
    try {
        Io::kjx_unpack("in.kjx");
    } catch (const Io::BrokenDescriptionFile&) {
        failed = true;
    } catch (const EndOfFile&) {
        failed = true;
    }
    if (count_entries(outer) != 1) std::abort();  // something was written beside "work"
    if (failed && count_entries(".") != 1) std::abort();
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    return 0;
}
