#include "toolkit/frame/console_frame.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <typeinfo>
#include <algorithm>

#include "toolkit/assembler/decoder.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/console.hpp"
#include "toolkit/constant.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/fileio.hpp"
#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/commit_recovery.hpp"
#include "toolkit/io/interruptions.hpp"
#include "toolkit/io/pending_writes.hpp"
#include "toolkit/startup.hpp"
#include "toolkit/unicode.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace Frame {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool has_wildcard(const std::string& w) { return w.find_first_of("*?") != std::string::npos; }

#ifndef _WIN32
// "*" matches any run of characters, "?" any one character.
bool wildcard_match(const char* p, const char* s) {
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*s) {
        if (*p == '?' || (*p == *s && *p != '*')) {
            ++p;
            ++s;
        } else if (*p == '*') {
            star = p++;
            resume = s;
        } else if (star) {
            p = star + 1;
            s = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == 0;
}
#endif

// The folder entries that the system's wildcard search finds for a pattern, each
// prefixed with the pattern's text up to its last separator (a "\\" that ends a
// double-byte character is none).
std::vector<std::string> match_pattern(const std::string& pattern) {
    std::size_t cut = Io::find_last_separator(pattern, "\\/:");
    std::string prefix = cut == std::string::npos ? std::string() : pattern.substr(0, cut + 1);
    std::vector<std::string> found;
#ifdef _WIN32
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return found;
    do {
        std::string name = data.cFileName;
        if (name != "." && name != "..") found.push_back(prefix + name);
    } while (FindNextFileA(h, &data));
    FindClose(h);
#else
    std::string leaf = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
    for (const std::string& name : Io::list_folder(prefix.empty() ? std::string(".") : prefix))
        if (wildcard_match(leaf.c_str(), name.c_str())) found.push_back(prefix + name);
    std::sort(found.begin(), found.end());
#endif
    return found;
}

// The whole contents of a response file; expansion_failure when it cannot be read as a
// regular file (missing, unreadable, a folder, a device or a pipe, which could be read for
// ever or never answer) or when it would take the expansion past its byte budget. `budget`
// is what the expansion may still read; it shrinks by what is read.
std::string response_file_contents(const std::string& name, std::size_t& budget) {
#ifdef _WIN32
    struct _stat64 st;
    if (_stat64(name.c_str(), &st) != 0 || (st.st_mode & S_IFMT) != S_IFREG) throw expansion_failure{name};
    std::FILE* f = Io::open_file(name, "rb");
    if (!f) throw expansion_failure{name};
    // Opened by a name that the checks above did not see as a pipe or a device.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)))) != FILE_TYPE_DISK) {
        std::fclose(f);
        throw expansion_failure{name};
    }
#else
    // Opened without waiting, so that a pipe with no writer is refused instead of blocking.
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw expansion_failure{name};
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        throw expansion_failure{name};
    }
    std::FILE* f = fdopen(fd, "rb");
    if (!f) {
        close(fd);
        throw expansion_failure{name};
    }
#endif
    std::string contents;
    // Every file costs a byte at least, so that empty files named over and over end too.
    bool failed = budget == 0;
    if (!failed) {
        --budget;
        // Measured while read: a file that grows is cut off at the budget all the same.
        failed = Fileio::read_rest(f, contents, budget) != Fileio::read_result::complete;
        budget -= contents.size();
    }
    std::fclose(f);
    if (failed) throw expansion_failure{name};
    return contents;
}

// `open` holds the names of the response files being expanded, outermost first.
void expand_into(const std::string& word, std::vector<std::string>& out, std::vector<std::string>& open,
                 std::size_t& budget) {
    if (!word.empty() && word[0] == '@') {
        std::string name = word.substr(1);
        // A response file that names itself, directly or through others, would expand for
        // ever: one being expanded already, or nesting deeper than the limit, is refused as
        // a file that cannot be opened.
        if (open.size() >= static_cast<std::size_t>(response_file_nesting_limit) ||
            std::find(open.begin(), open.end(), name) != open.end())
            throw expansion_failure{name};
        std::string contents = response_file_contents(name, budget);
        open.push_back(name);
        for (const std::string& w : response_file_words(contents)) expand_into(w, out, open, budget);
        open.pop_back();
        return;
    }
    // A word that names an entry is that entry: on Linux the shell has expanded the patterns
    // already, and a file may be called "K?.class". Only a word that names nothing is
    // matched (on Windows no name holds "*" or "?", so every such word is).
    bool writable = true;
    if (has_wildcard(word) && Io::look_at(word, writable) == Io::path_kind::nothing) {
        std::vector<std::string> found = match_pattern(word);
        if (!found.empty()) {
            out.insert(out.end(), found.begin(), found.end());
            return;
        }
    }
    out.push_back(word);
}

std::string dotted(const name_path& n) {
    std::string s;
    for (std::size_t i = 0; i < n.size(); ++i) {
        if (i) s += ".";
        s += n[i];
    }
    return s;
}

[[noreturn]] void fail_row(const std::string& message, int status) {
    Console::out(message);
    Console::out("\n");
    exit_step(status);
}

[[noreturn]] void report_uncaught(const std::string& description) {
    Console::flush_all();
    std::string text = description.substr(0, 255);
    Console::err("Fatal error: exception " + text + "\n");
    exit_step(2);
}

std::string with_values(const std::string& name, const std::string& values) {
    return values.empty() ? name : name + "(" + values + ")";
}

std::string quoted(const char* s) { return std::string("\"") + s + "\""; }

}  // namespace

std::vector<std::string> response_file_words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0, n = text.size();
    while (true) {
        while (i < n && is_blank(text[i])) ++i;
        if (i >= n) break;
        std::string w;
        bool quoted_part = false;
        while (i < n) {
            char c = text[i];
            if (!quoted_part) {
                if (is_blank(c)) break;
                if (c == '"') quoted_part = true; else w.push_back(c);
                ++i;
            } else if (c == '"') {
                quoted_part = false;
                ++i;
            } else if (c == '\\' && text.compare(i, 4, "\\\\\\\"") == 0) {
                w += "\\\"";
                i += 4;
            } else if (c == '\\' && text.compare(i, 3, "\\\\\"") == 0) {
                w += "\\";
                quoted_part = false;
                i += 3;
            } else if (c == '\\' && text.compare(i, 2, "\\\"") == 0) {
                w += "\"";
                i += 2;
            } else {
                w.push_back(c);
                ++i;
            }
        }
        words.push_back(std::move(w));
    }
    return words;
}

std::vector<std::string> expand_arguments(const std::vector<std::string>& words) {
    std::vector<std::string> out;
    out.reserve(16);
    std::vector<std::string> open;
    std::size_t budget = response_file_budget;
    for (const std::string& w : words) expand_into(w, out, open, budget);
    return out;
}

void exit_step(int status) {
    Console::flush_all();
    std::exit(status);
}

namespace {

// The command line expanded, or the end of the process with the failure's line.
std::vector<std::string> expand_words(int argc, char** argv) {
    try {
        return expand_arguments(std::vector<std::string>(argv, argv + argc));
    } catch (const expansion_failure& f) {
        Console::err("Cannot open file " + f.name + "\n");
        std::exit(2);
    } catch (const std::bad_alloc&) {
        Console::err("Out of memory while expanding command line\n");
        std::exit(2);
    }
}

}  // namespace

int console_main(int argc, char** argv, const tool& t) {
#ifdef __GLIBC__
    // The tools build and drop many small values per class; keep freed memory for reuse
    // instead of handing it back to the system after every class.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    // A write over a file-size limit fails and is reported; it does not kill the tool with a
    // file cut short.
    Io::ignore_file_size_signal();
    // Asked to stop, a run removes what it made and ends; during its commit it waits for it.
    Io::handle_interruptions();
    std::vector<std::string> args = expand_words(argc, argv);
    try {
        Toolkit::start();
        if (t.start_modules) t.start_modules();
        if (args.size() < t.fewest_arguments + 1) {
            Console::out((args.empty() ? std::string() : args[0]) + t.usage + "\n");
            exit_step(0);
        }
        try {
            std::optional<Io::run_folders> held;
            if (t.folders_of_run) {
                held.emplace(t.folders_of_run(args), [](const std::string& folder) {
                    std::string shown = folder.empty() ? std::string(".") : folder;
                    if (shown.size() > 1 && (shown.back() == '/' || shown.back() == '\\')) shown.pop_back();
                    Console::err(shown + ": another run is working here; waiting for it to end\n");
                });
                // Patterns match the files as they were put back.
                if (held->put_back_any()) args = expand_words(argc, argv);
            }
            // The library's images are decoded only now: a run that only prints its usage
            // line does not pay for them.
            Hierarchy::environment env = t.library ? Hierarchy::environment(*t.library) : Hierarchy::environment();
            t.run(args, env);
        } catch (const Classfile::ClassFormatError& e) {
            fail_row("class format error: " + e.message, 1);
        } catch (const Constant::FormatError& e) {
            fail_row("class format error: " + e.message, 2);
        } catch (const Io::BrokenDescriptionFile&) {
            fail_row("description file broken", 3);
        } catch (const Verifier::Verification& e) {
            // No compiler writes a body beyond its declared sizes: name the one that is.
            using Verifier::verification_code;
            const bool stack = e.code == static_cast<int>(verification_code::stack_beyond_max_stack);
            const bool locals = e.code == static_cast<int>(verification_code::local_beyond_max_locals);
            if ((stack || locals) && !e.place.class_name.empty())
                Console::out(dotted(e.place.class_name) + "." + e.place.member +
                             (stack ? ": beyond its max_stack\n" : ": beyond its max_locals\n"));
            fail_row(t.print_verification_code ? "verification failure " + std::to_string(e.code)
                                               : std::string("verification failure"),
                     4);
        } catch (const Verifier::Unification&) {
            fail_row("verification failure", 5);
        } catch (const Hierarchy::ClassNotFound& e) {
            fail_row(dotted(e.class_name) + ": not found", 6);
        } catch (const Hierarchy::MethodNotFound& e) {
            fail_row(dotted(e.class_name) + "." + Unicode::to_sjis(e.method_name) + ": not found", 7);
        } catch (const Hierarchy::NoLeastClass&) {
            fail_row("no least class", 8);
        } catch (const EndOfFile&) {
            fail_row("unexpected end of file", 9);
        } catch (const SystemError& e) {
            fail_row(e.message, 10);
        } catch (const Assembler::Error& e) {
            fail_row("internal error: " + e.message, 11);
        } catch (const Hierarchy::Error& e) {
            fail_row("internal error: " + e.message, 12);
        } catch (const Verifier::Error& e) {
            fail_row("internal error: " + e.message, 13);
        } catch (const Io::Error& e) {
            fail_row("internal error: " + e.message, 14);
        } catch (const NotFound&) {
            fail_row("internal error: not found", 15);
        } catch (const Constant::PoolIndexError& e) {
            // Broken class files that the readers find beyond the table's own kinds: reported
            // as the class format errors they are, with the reader's detail.
            fail_row("class format error: " + e.message, 2);
        } catch (const Assembler::CodeIndexError& e) {
            fail_row("class format error: " + e.message, 1);
        } catch (const Assembler::InvalidSwitch& e) {
            fail_row("class format error: " + e.message, 1);
        } catch (const Classfile::NestingTooDeep& e) {
            fail_row("class format error: " + e.message, 1);
        }
        exit_step(0);
    } catch (const Failure& f) {
        report_uncaught(with_values(f.name(), f.values()));
    } catch (const std::bad_alloc&) {
        report_uncaught("Out_of_memory");
    } catch (const std::out_of_range& e) {
        report_uncaught(with_values("Out_of_range", quoted(e.what())));
    } catch (const std::invalid_argument& e) {
        report_uncaught(with_values("Invalid_argument", quoted(e.what())));
    } catch (const std::bad_cast&) {
        report_uncaught("Bad_cast");
    } catch (const std::exception& e) {
        report_uncaught(with_values("Failure", quoted(e.what())));
    } catch (...) {
        report_uncaught("Unknown");
    }
}

}  // namespace Frame
