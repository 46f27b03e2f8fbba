#include "toolkit/console.hpp"

#include <cstdio>

namespace Console {

void out(std::string_view bytes) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stdout);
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
