// A console program on the frame for testing it: "echo" prints its expanded arguments one
// per line between brackets, "fail N" raises the failure of table row N, "uncaught" writes
// a line and then indexes a vector out of range, "custom" raises a failure kind outside the
// table, "broken K" the K-th reader failure that is reported as a class format error.
#include <string>
#include <vector>

#include "toolkit/assembler/decoder.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/console.hpp"
#include "toolkit/constant.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/frame/console_frame.hpp"
#include "toolkit/unicode.hpp"

namespace {

struct ProbeError : TextFailure {
    using TextFailure::TextFailure;
    std::string name() const override { return "Probe.Error"; }
};

[[noreturn]] void raise_row(int row) {
    switch (row) {
        case 1: throw Classfile::ClassFormatError("wrong magic number");
        case 2: throw Constant::FormatError("invalid tag in constant pool");
        case 3: throw Io::BrokenDescriptionFile();
        case 4: throw Verifier::Verification(Verifier::verification_code::no_fixed_point);
        case 5: throw Verifier::Unification();
        case 6: throw Hierarchy::ClassNotFound({"java", "lang", "Nothing"});
        case 7: throw Hierarchy::MethodNotFound({"a", "B"}, Unicode::of_string("\x82\xa0"));
        case 8: throw Hierarchy::NoLeastClass();
        case 9: throw EndOfFile();
        case 10: throw SystemError("missing.class: No such file or directory");
        case 11: throw Assembler::Error("encode");
        case 12: throw Hierarchy::Error("hierarchy");
        case 13: throw Verifier::Error("verifier");
        case 14: throw Io::Error("path_to_file");
        default: throw NotFound();
    }
}

// The readers' failures beyond the table's kinds that broken class files raise.
[[noreturn]] void raise_broken(int k) {
    switch (k) {
        case 1: throw Constant::PoolIndexError("pool index 99 outside a pool of 9 slots");
        case 2: throw Assembler::CodeIndexError("operand past the end of the code of 3 bytes at pc 0");
        case 3: throw Assembler::InvalidSwitch("tableswitch with high below low - 1 at pc 0");
        default: throw Classfile::NestingTooDeep("attributes nested more than 8 deep");
    }
}

void run(const std::vector<std::string>& args, Hierarchy::environment&) {
    const std::string& what = args[1];
    if (what == "echo") {
        for (std::size_t i = 2; i < args.size(); ++i) Console::out("[" + args[i] + "]\n");
    } else if (what == "fail") {
        Console::out("before\n");
        raise_row(std::stoi(args.at(2)));
    } else if (what == "broken") {
        raise_broken(std::stoi(args.at(2)));
    } else if (what == "uncaught") {
        Console::out("written first\n");
        std::vector<int> v(2);
        Console::out(std::to_string(v.at(5)));
    } else if (what == "custom") {
        throw ProbeError(std::string(300, 'x'));
    } else if (what == "sjis") {
        // Bytes with a zero in the middle must come out whole.
        Console::out(Unicode::to_sjis(Unicode::of_string("\x82\xa0")) + std::string(1, '\0') + "\x81\x5f\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    Frame::tool t;
    t.usage = " [what] [arguments]";
    t.fewest_arguments = 1;
    t.print_verification_code = argc > 0 && std::string(argv[0]).find("corlet") != std::string::npos;
    t.run = run;
    Frame::console_main(argc, argv, t);
}
