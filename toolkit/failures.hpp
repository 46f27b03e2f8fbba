// The failure kinds that the console tools' failure table reports, and the base of every
// other failure kind of the system. Kinds are told apart by their type, never by their text.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <utility>

#include "toolkit/name_path.hpp"
#include "toolkit/unicode.hpp"

// Where a failure arose, as far as the code it passed through knew: the class, the member
// (its name and descriptor) and the label of the instruction. Empty parts are unknown.
struct failure_place {
    name_path class_name;
    std::string member;
    int label = -1;
    bool operator==(const failure_place&) const = default;
};

// Base of every failure the system raises itself. A failure that reaches no handler is
// reported as "Fatal error: exception " + name() + ("(" + values() + ")" when it carries any).
struct Failure {
    virtual ~Failure() = default;
    virtual std::string name() const = 0;
    // The carried values, already formatted: integers in decimal, texts in double quotes,
    // anything else "_", separated by ", ". Empty when the failure carries nothing.
    virtual std::string values() const { return {}; }

    // Where it arose, for a report that wants to say so; never part of the printed texts.
    failure_place place;
    // Fills in the parts of the place still unknown, as the failure leaves an instruction and
    // then a member (the innermost code that knew a part wins).
    void note_label(int label) {
        if (place.label < 0) place.label = label;
    }
    void note_member(const name_path& class_name, const std::string& member) {
        if (place.class_name.empty()) place.class_name = class_name;
        if (place.member.empty()) place.member = member;
    }
};

namespace failure_detail {
inline std::string quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace failure_detail

// A failure that carries one message text.
struct TextFailure : Failure {
    std::string message;
    explicit TextFailure(std::string m) : message(std::move(m)) {}
    std::string values() const override { return failure_detail::quoted(message); }
};

#define ZELMIC_TEXT_FAILURE(Kind, Name)                            \
    struct Kind : TextFailure {                                    \
        using TextFailure::TextFailure;                            \
        std::string name() const override { return Name; }         \
    }
#define ZELMIC_PLAIN_FAILURE(Kind, Name)                           \
    struct Kind : Failure {                                        \
        std::string name() const override { return Name; }         \
    }

// A read past the end of a file.
ZELMIC_PLAIN_FAILURE(EndOfFile, "End_of_file");
// A failed file or folder operation: the path, ": " and the system's text.
ZELMIC_TEXT_FAILURE(SystemError, "Sys_error");
// A lookup that finds nothing where no default exists.
ZELMIC_PLAIN_FAILURE(NotFound, "Not_found");

namespace Classfile {
ZELMIC_TEXT_FAILURE(ClassFormatError, "Classfile.ClassFormatError");
}

namespace Constant {
ZELMIC_TEXT_FAILURE(FormatError, "Constant.FormatError");
}

namespace Io {
ZELMIC_PLAIN_FAILURE(BrokenDescriptionFile, "Io.BrokenDescriptionFile");
ZELMIC_TEXT_FAILURE(Error, "Io.Error");
}  // namespace Io

namespace Assembler {
ZELMIC_TEXT_FAILURE(Error, "Assembler.Error");
}

namespace Verifier {
// Why the verifier refused a body; the number is the code the tools print.
enum class verification_code : int {
    placeholders_differ = 1,          // two different subroutine placeholders meet at a join
    pop_below_bottom = 2,             // a pop below the bottom of a reached stack
    operand_not_assignable = 3,       // an operand that is not of (or assignable to) the expected type
    too_few_operands = 4,             // the stack ends before the expected operands
    empty_body = 5,                   // a body without instructions
    no_fixed_point = 6,               // the states settle with an instruction still waiting (code that
                                      // nothing reaches flowing into reached code, a ret that gets no
                                      // return address), or code that nothing reaches does not settle
    iload_not_int = 7,
    lload_not_long = 8,
    fload_not_float = 9,
    dload_not_double = 10,
    aload_not_reference = 11,
    astore_not_reference = 12,
    aaload_operands = 13,             // index not int or no array below it
    baload_operands = 14,             // index not int or no boolean or byte array below it
    aastore_value_not_reference = 15,
    aastore_value_not_element = 16,
    aastore_operands = 17,            // too few entries, index not int, or no array below it
    bastore_operands = 18,
    init_receiver_not_uninitialized = 19,  // a constructor called on an object already initialised
    init_without_receiver = 20,
    instanceof_not_reference = 21,
    checkcast_not_reference = 22,
    arraylength_not_array = 23,
    athrow_not_class = 24,
    monitorenter_not_reference = 25,
    monitorexit_not_reference = 26,
    stack_beyond_max_stack = 27,      // a reached stack deeper than the body's declared max_stack
    local_beyond_max_locals = 28,     // this and the parameters, or a slot an instruction names, beyond max_locals
};

struct Verification : Failure {
    int code;  // the number of the verification_code
    explicit Verification(verification_code c) : code(static_cast<int>(c)) {}
    std::string name() const override { return "Verifier.Verification"; }
    std::string values() const override { return std::to_string(code); }
};
ZELMIC_PLAIN_FAILURE(Unification, "Verifier.Unification");
ZELMIC_TEXT_FAILURE(Error, "Verifier.Error");
}  // namespace Verifier

namespace Hierarchy {
struct ClassNotFound : Failure {
    name_path class_name;
    explicit ClassNotFound(name_path c) : class_name(std::move(c)) {}
    std::string name() const override { return "Hierarchy.ClassNotFound"; }
    std::string values() const override { return "_"; }
};
struct MethodNotFound : Failure {
    name_path class_name;
    ustring method_name;
    // The method's parameter types (a std::vector<Java::Type>); no message uses them.
    std::any parameter_types;
    MethodNotFound(name_path c, ustring m, std::any types = {})
        : class_name(std::move(c)), method_name(std::move(m)), parameter_types(std::move(types)) {}
    std::string name() const override { return "Hierarchy.MethodNotFound"; }
    std::string values() const override { return "_, _, _"; }
};
ZELMIC_PLAIN_FAILURE(NoLeastClass, "Hierarchy.NoLeastClass");
ZELMIC_TEXT_FAILURE(Error, "Hierarchy.Error");
}  // namespace Hierarchy

#undef ZELMIC_TEXT_FAILURE
#undef ZELMIC_PLAIN_FAILURE
