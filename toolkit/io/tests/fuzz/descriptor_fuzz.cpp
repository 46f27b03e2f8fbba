// Fuzz target of the descriptor reader: any bytes either read as a descriptor or fail as a
// broken descriptor, and whatever reads is written back so that it reads the same again,
// with its MIDlet entries reversed (one more pass restores the written bytes).
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "toolkit/failures.hpp"
#include "toolkit/io/descriptors.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    Io::app_descriptor d;
    try {
        d = Io::parse_descriptor(bytes);
    } catch (const Io::BrokenDescriptionFile&) {
        return 0;
    }
    std::string written = Io::format_descriptor(d);
    Io::app_descriptor again = Io::parse_descriptor(written);
    Io::app_descriptor expected = d;
    if (auto* jad = std::get_if<Io::Jad_midlets>(&expected.main))
        std::reverse(jad->midlets.begin(), jad->midlets.end());
    if (!(again == expected)) std::abort();
    if (Io::format_descriptor(Io::parse_descriptor(Io::format_descriptor(again))) != written) std::abort();
    return 0;
}
