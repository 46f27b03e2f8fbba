#include "toolkit/console.hpp"

#include <cstdio>

namespace Console {

namespace {
thread_local std::string* capture = nullptr;
}

void out(std::string_view bytes) {
    if (bytes.empty()) return;
    if (capture != nullptr)
        capture->append(bytes);
    else
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void err(std::string_view bytes) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

void flush_all() {
    std::fflush(stdout);
    std::fflush(stderr);
    std::fflush(nullptr);
}

captured_output::captured_output(std::string& into) noexcept : previous_(capture) { capture = &into; }

captured_output::~captured_output() { capture = previous_; }

}  // namespace Console
