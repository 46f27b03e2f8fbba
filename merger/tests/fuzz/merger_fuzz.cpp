// Fuzz target of the class merger's whole run: the class files of an application, mutated,
// are read, analysed, merged and written in a private folder, as `zelmic` does with them.
// Each run either succeeds or ends with a failure that the tools' failure table reports (or
// one of the readers' broken-class kinds reported as a class format error); anything else,
// a crash, a sanitizer report or another exception, is a fault.
//
// Input: up to 8 class files, each a 2-byte big-endian length and that many bytes (a short
// last one runs to the end). They are stored as c0.class, c1.class, ... beside a jam naming
// Main; the first byte's low bit chooses strong merging. The target changes the current
// folder at start: give it corpus and artifact paths that are absolute.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "merger/zelmic.hpp"
#include "platform_libraries/platform_library.hpp"
#include "toolkit/assembler/decoder.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/constant.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/startup.hpp"

namespace fs = std::filesystem;

namespace {

fs::path outer;

void write(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// True for the failures a tool reports with a message and a status of its own.
bool reported(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const Classfile::ClassFormatError&) {
    } catch (const Constant::FormatError&) {
    } catch (const Io::BrokenDescriptionFile&) {
    } catch (const Verifier::Verification&) {
    } catch (const Verifier::Unification&) {
    } catch (const Hierarchy::ClassNotFound&) {
    } catch (const Hierarchy::MethodNotFound&) {
    } catch (const Hierarchy::NoLeastClass&) {
    } catch (const EndOfFile&) {
    } catch (const SystemError&) {
    } catch (const Assembler::Error&) {
    } catch (const Hierarchy::Error&) {
    } catch (const Verifier::Error&) {
    } catch (const Io::Error&) {
    } catch (const NotFound&) {
    } catch (const Constant::PoolIndexError&) {
    } catch (const Assembler::CodeIndexError&) {
    } catch (const Assembler::InvalidSwitch&) {
    } catch (const Classfile::NestingTooDeep&) {
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char templ[] = "/tmp/zelmic-merger-fuzz-XXXXXX";
    if (!mkdtemp(templ)) std::abort();
    outer = templ;
    fs::create_directory(outer / "work");
    fs::current_path(outer / "work");
    std::atexit([] { fs::remove_all(outer); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool strong = data[0] & 1;
    std::vector<std::string> files;
    for (std::size_t at = 1; at < size && files.size() < 8;) {
        std::size_t n = at + 1 < size ? (std::size_t{data[at]} << 8 | data[at + 1]) : 0;
        at += 2;
        if (at > size) break;
        n = std::min(n, size - at);
        const std::string name = "c" + std::to_string(files.size()) + ".class";
        write(name, std::string(reinterpret_cast<const char*>(data + at), n));
        files.push_back(name);
        at += n;
    }
    write("app.jam", "AppName = Fuzz\r\nAppClass = Main\r\n");

    // Every run starts from an environment of its own with the platform library, as a new
    // process does.
    Toolkit::start();
    Hierarchy::environment env{Platform_library::library()};
    std::ostringstream out;
    try {
        Zelmic::merger_run(env, {strong, true, false}, "app.jam", files, out);
    } catch (...) {
        if (!reported(std::current_exception())) throw;
    }
    for (const auto& e : fs::directory_iterator(fs::current_path())) fs::remove_all(e.path());
    return 0;
}
