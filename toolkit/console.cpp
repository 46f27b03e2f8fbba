/*
 * Writes byte spans to standard output or standard error by their length and skips empty spans;
 * `out_to` sends the same bytes into a caller's string instead, when one is given.
 */
#include "toolkit/console.hpp"

#include <cstdio>

namespace Console {

void out(std::string_view bytes) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void out_to(std::string* into, std::string_view bytes) {
    if (into != nullptr)
        into->append(bytes);
    else
        out(bytes);
}

void err(std::string_view bytes) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

void flush_all() {
    std::fflush(stdout);
    std::fflush(stderr);
    std::fflush(nullptr);
}

}  // namespace Console
