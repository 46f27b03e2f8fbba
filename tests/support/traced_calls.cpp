/*
 * Checks once whether strace can trace, and parses an strace log into calls numbered within their
 * kind.
 */
#include "tests/support/traced_calls.hpp"

#include <map>
#include <sstream>

#include "tests/support/run_program.hpp"

namespace test_support {

bool strace_works() {
    // The static keeps the answer, so strace runs at most once per test program.
    static const bool works = run_program("/usr/bin/strace", {"-qq", "-o", "/dev/null", "true"}).status == 0;
    return works;
}

std::vector<traced_call> read_traced_calls(const std::string& log) {
    std::vector<traced_call> calls;
    std::map<std::string, int> counts;
    std::istringstream in(read_file(log));
    for (std::string line; std::getline(in, line);) {
        const std::size_t paren = line.find('(');
        if (paren == std::string::npos) continue;
        const std::string call = line.substr(0, paren);
        // The name is the text before the first '('. For example, the third openat line gets
        // number 3.
        calls.push_back({call, line, ++counts[call]});
    }
    return calls;
}

}  // namespace test_support
