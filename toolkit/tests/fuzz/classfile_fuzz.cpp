// libFuzzer target for the class file reader: any bytes must either read as a class or
// fail with one of the system's own failures; never crash, read out of bounds or allocate
// without limit. A class that reads is written back and read again, and must come out the
// same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/unicode.hpp"

namespace {

const bool started = [] {
    Unicode::start();
    return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fileio::in_channel in(std::string(reinterpret_cast<const char*>(data), size));
    Classfile::raw_classfile c;
    try {
        c = Classfile::read_classfile(in);
    } catch (const Failure&) {
        return 0;
    }
    try {
        Assembler::disassemble_class(c);
    } catch (const Failure&) {
    }
    c.constant_pool = Classfile::written_layout_of(c.constant_pool);
    Fileio::out_channel out;
    try {
        Classfile::write_classfile(out, c);
    } catch (const Failure&) {
        // Zero bytes in a Utf8 take two bytes when written, and a Long in the last slot
        // raises the pool count: such a class may not fit when written again.
        return 0;
    }
    Fileio::in_channel again(out.bytes());
    Classfile::raw_classfile d = Classfile::read_classfile(again);
    d.constant_pool = Classfile::written_layout_of(d.constant_pool);
    if (!(c == d)) std::abort();
    return 0;
}
