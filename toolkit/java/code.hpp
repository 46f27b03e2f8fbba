// Symbolic bytecode: one instruction with its operand kinds, the analysis type in which
// stack-map frames are written, and a method body with its exception table, line numbers,
// local variables and frames; with the operations on bodies and types that the verifier and
// the class merger share (ordering of the exception table, moving and scaling of labels,
// renaming of classes inside types).
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "toolkit/java/values.hpp"

namespace Java {

// ---------------------------------------------------------------------------------------------
// Operands

// Printed "i", "l", "f", "d".
enum class number_kind : std::uint8_t { I, L, F, D };
// Printed "i", "l".
enum class integer_kind : std::uint8_t { I, L };
// Printed "ia", "la", "fa", "da", "aa", "ba", "ca", "sa".
enum class array_kind : std::uint8_t { IA, LA, FA, DA, AA, BA, CA, SA };
// Printed "add", "sub", "mul", "div", "rem".
enum class arith_op : std::uint8_t { Add, Sub, Mul, Div, Rem };
// Printed "and", "or", "xor".
enum class logic_op : std::uint8_t { And, Or, Xor };
// Printed "shl", "shr", "ushr".
enum class shift_op : std::uint8_t { Shl, Shr, Ushr };
// Printed "eq", "ne", "ge", "gt", "le", "lt" (not the order of the class-file opcodes).
enum class condition : std::uint8_t { Eq, Ne, Ge, Gt, Le, Lt };
// Printed "lcmp", "fcmpl", "fcmpg", "dcmpl", "dcmpg".
enum class compare_op : std::uint8_t { Lcmp, Fcmpl, Fcmpg, Dcmpl, Dcmpg };
// Printed "virtual", "special", "static", "interface".
enum class invoke_kind : std::uint8_t { Virtual, Special, Static, Interface };
// Printed "static" (getstatic/putstatic), "virtual" (getfield/putfield).
enum class field_access : std::uint8_t { Static, Virtual };

// The field of a get or put.
struct field_ref {
    name_path class_name;
    ustring name;
    Type type;
    bool operator==(const field_ref&) const = default;
};

// The method of an invoke ("<init>" for constructors).
struct method_ref {
    name_path class_name;
    ustring name;
    std::vector<Type> parameters;
    Type return_type;
    bool operator==(const method_ref&) const = default;
};

// ---------------------------------------------------------------------------------------------
// java_instruction

// One instruction: the 18 operand-free constants (variant alternative 0, an enum in their
// order), then the 38 cases with operands in their order (case #k is variant alternative k+1).
struct java_instruction {
    enum class Simple : std::uint8_t {
        Nop,
        Aconst_null,
        I2b,
        I2c,
        I2s,
        Areturn,
        Return,
        Arraylength,
        Athrow,
        Monitorenter,
        Monitorexit,
        Dup,
        Dup_x1,
        Dup_x2,
        Dup2,
        Dup2_x1,
        Dup2_x2,
        Swap,
    };

#define ZELMIC_CASE(Name, ...)                                 \
    struct Name {                                              \
        __VA_ARGS__                                            \
        bool operator==(const Name&) const = default;          \
    }
    ZELMIC_CASE(Const, number_kind kind{}; int value = 0;);                 // 0
    ZELMIC_CASE(Load, number_kind kind{}; local_slot slot;);                // 1
    ZELMIC_CASE(Aload, local_slot slot;);                                   // 2
    ZELMIC_CASE(Store, number_kind kind{}; local_slot slot;);               // 3
    ZELMIC_CASE(Astore, local_slot slot;);                                  // 4
    ZELMIC_CASE(ArrayLoad, array_kind kind{};);                             // 5
    ZELMIC_CASE(ArrayStore, array_kind kind{};);                            // 6
    ZELMIC_CASE(Arith, number_kind kind{}; arith_op op{};);                 // 7
    ZELMIC_CASE(Logic, integer_kind kind{}; logic_op op{};);                // 8
    ZELMIC_CASE(Shift, integer_kind kind{}; shift_op op{};);                // 9
    ZELMIC_CASE(Neg, number_kind kind{};);                                  // 10
    ZELMIC_CASE(Iinc, local_slot slot; int increment = 0;);                 // 11
    ZELMIC_CASE(Convert, number_kind from{}; number_kind to{};);            // 12
    ZELMIC_CASE(If, condition cond{}; label target = 0;);                   // 13
    ZELMIC_CASE(IfIcmp, condition cond{}; label target = 0;);               // 14
    ZELMIC_CASE(Ifnull, label target = 0;);                                 // 15
    ZELMIC_CASE(Ifnonnull, label target = 0;);                              // 16
    ZELMIC_CASE(IfAcmpeq, label target = 0;);                               // 17
    ZELMIC_CASE(IfAcmpne, label target = 0;);                               // 18
    ZELMIC_CASE(Return, number_kind kind{};);                               // 19
    ZELMIC_CASE(Invoke, invoke_kind kind{}; method_ref method;);            // 20
    ZELMIC_CASE(New, name_path class_name;);                                // 21
    ZELMIC_CASE(Newarray, Type element;);                                   // 22 (primitive)
    ZELMIC_CASE(Anewarray, Type element;);                                  // 23 (class or array)
    ZELMIC_CASE(Multianewarray, Type type; int dimensions = 0;);            // 24 (whole array type)
    ZELMIC_CASE(Instanceof, Type type;);                                    // 25
    ZELMIC_CASE(Checkcast, Type type;);                                     // 26
    ZELMIC_CASE(Push, int value = 0;);                                      // 27 bipush, sipush
    ZELMIC_CASE(Pop, int words = 1;);                                       // 28 pop, pop2
    ZELMIC_CASE(Ldc, constant_value constant;);                             // 29
    ZELMIC_CASE(Get, field_access access{}; field_ref field;);              // 30
    ZELMIC_CASE(Put, field_access access{}; field_ref field;);              // 31
    ZELMIC_CASE(Compare, compare_op op{};);                                 // 32
    ZELMIC_CASE(Goto, label target = 0;);                                   // 33
    ZELMIC_CASE(Jsr, label target = 0;);                                    // 34
    ZELMIC_CASE(Ret, local_slot slot;);                                     // 35
    // high - low + 1 targets.
    ZELMIC_CASE(Tableswitch, label default_target = 0; int low = 0; int high = 0;
                std::vector<label> targets;);                               // 36
    // (key, target) pairs in file order.
    ZELMIC_CASE(Lookupswitch, label default_target = 0;
                std::vector<std::pair<int, label>> pairs;);                 // 37
#undef ZELMIC_CASE

    using variant_type =
        std::variant<Simple, Const, Load, Aload, Store, Astore, ArrayLoad, ArrayStore, Arith, Logic, Shift, Neg,
                     Iinc, Convert, If, IfIcmp, Ifnull, Ifnonnull, IfAcmpeq, IfAcmpne, Return, Invoke, New,
                     Newarray, Anewarray, Multianewarray, Instanceof, Checkcast, Push, Pop, Ldc, Get, Put,
                     Compare, Goto, Jsr, Ret, Tableswitch, Lookupswitch>;
    variant_type value;

    java_instruction() = default;  // nop
    template <class T>
        requires std::constructible_from<variant_type, T&&> &&
                 (!std::same_as<std::remove_cvref_t<T>, java_instruction>)
    java_instruction(T&& v) : value(std::forward<T>(v)) {}

    template <class T>
    const T* get_if() const noexcept { return std::get_if<T>(&value); }
    template <class T>
    bool is() const noexcept { return std::holds_alternative<T>(value); }
    std::size_t index() const noexcept { return value.index(); }
    // Whether this is one of the 18 constants, and its order number among the constants
    // (0..17) or among the cases with operands (0..37).
    bool is_constant() const noexcept { return value.index() == 0; }
    int order() const noexcept {
        return value.index() == 0 ? static_cast<int>(std::get<0>(value)) : static_cast<int>(value.index()) - 1;
    }

    bool operator==(const java_instruction&) const = default;
};

static_assert(std::variant_size_v<java_instruction::variant_type> == 39);
static_assert(static_cast<int>(java_instruction::Simple::Swap) == 17);
static_assert(std::is_same_v<std::variant_alternative_t<1, java_instruction::variant_type>, java_instruction::Const>);
static_assert(std::is_same_v<std::variant_alternative_t<14, java_instruction::variant_type>, java_instruction::If>);
static_assert(std::is_same_v<std::variant_alternative_t<20, java_instruction::variant_type>, java_instruction::Return>);
static_assert(std::is_same_v<std::variant_alternative_t<21, java_instruction::variant_type>, java_instruction::Invoke>);
static_assert(std::is_same_v<std::variant_alternative_t<30, java_instruction::variant_type>, java_instruction::Ldc>);
static_assert(std::is_same_v<std::variant_alternative_t<34, java_instruction::variant_type>, java_instruction::Goto>);
static_assert(std::is_same_v<std::variant_alternative_t<38, java_instruction::variant_type>,
                             java_instruction::Lookupswitch>);

// An instruction with its label, as a body holds it.
using labelled_instruction = std::pair<label, java_instruction>;

// ---------------------------------------------------------------------------------------------
// Bodies

// One entry of the exception table: the range [start, end) of labels is covered; end may name
// no instruction. java.lang.Throwable as catch_class stands for any exception.
struct exception_handler {
    name_path catch_class;
    label start = 0;
    label end = 0;
    label handler = 0;
    bool operator==(const exception_handler&) const = default;
};

struct line_number_entry {
    Java::label label = 0;
    int line = 0;
    bool operator==(const line_number_entry&) const = default;
};

// length is the byte length read from the class file; it is never recomputed.
struct local_variable_entry {
    label start = 0;
    int length = 0;
    ustring name;
    Type type;
    local_slot slot;
    bool operator==(const local_variable_entry&) const = default;
};

// One local-variable slot or operand-stack word as the verifier infers it: the nine constants
// (variant alternative 0, an enum in their order), then the six cases with data in their order
// (case #k is variant alternative k+1).
struct inferred_type {
    enum class Simple : std::uint8_t { Bottom, Int, Long1, Long2, Float, Double1, Double2, Reference, Top };

    // An initialised object of the class or interface.
    struct Class_type {
        name_path class_name;
        bool operator==(const Class_type&) const = default;
    };
    // An object created by the new instruction at pc and not yet initialised.
    struct Uninitialized {
        name_path class_name;
        label pc = 0;
        bool operator==(const Uninitialized&) const = default;
    };
    // this inside a constructor before the call of a superclass or own constructor.
    struct Uninitialized_this {
        name_path class_name;
        bool operator==(const Uninitialized_this&) const = default;
    };
    // An array of the element type (int[][] is Array_type of int[]).
    struct Array_type {
        Type element;
        bool operator==(const Array_type&) const = default;
    };
    // Placeholder of the verifier's subroutine handling.
    struct Last {
        int number = 0;
        bool operator==(const Last&) const = default;
    };
    // A return address pushed by jsr.
    struct Return_address {
        int number = 0;
        bool operator==(const Return_address&) const = default;
    };

    using variant_type =
        std::variant<Simple, Class_type, Uninitialized, Uninitialized_this, Array_type, Last, Return_address>;
    variant_type value;

    static const inferred_type Bottom, Int, Long1, Long2, Float, Double1, Double2, Reference, Top;

    constexpr inferred_type() = default;  // Bottom
    template <class T>
        requires std::constructible_from<variant_type, T&&> &&
                 (!std::same_as<std::remove_cvref_t<T>, inferred_type>)
    constexpr inferred_type(T&& v) : value(std::forward<T>(v)) {}

    template <class T>
    const T* get_if() const noexcept { return std::get_if<T>(&value); }
    template <class T>
    bool is() const noexcept { return std::holds_alternative<T>(value); }
    std::size_t index() const noexcept { return value.index(); }
    // Whether this is one of the nine constants (and which).
    bool is_constant() const noexcept { return value.index() == 0; }
    bool is(Simple s) const noexcept { return value.index() == 0 && std::get<0>(value) == s; }
    int order() const noexcept {
        return value.index() == 0 ? static_cast<int>(std::get<0>(value)) : static_cast<int>(value.index()) - 1;
    }

    bool operator==(const inferred_type&) const = default;
};

inline constinit const inferred_type inferred_type::Bottom{inferred_type::Simple::Bottom};
inline constinit const inferred_type inferred_type::Int{inferred_type::Simple::Int};
inline constinit const inferred_type inferred_type::Long1{inferred_type::Simple::Long1};
inline constinit const inferred_type inferred_type::Long2{inferred_type::Simple::Long2};
inline constinit const inferred_type inferred_type::Float{inferred_type::Simple::Float};
inline constinit const inferred_type inferred_type::Double1{inferred_type::Simple::Double1};
inline constinit const inferred_type inferred_type::Double2{inferred_type::Simple::Double2};
inline constinit const inferred_type inferred_type::Reference{inferred_type::Simple::Reference};
inline constinit const inferred_type inferred_type::Top{inferred_type::Simple::Top};

static_assert(static_cast<int>(inferred_type::Simple::Top) == 8);
static_assert(std::is_same_v<std::variant_alternative_t<1, inferred_type::variant_type>, inferred_type::Class_type> &&
              std::is_same_v<std::variant_alternative_t<2, inferred_type::variant_type>, inferred_type::Uninitialized> &&
              std::is_same_v<std::variant_alternative_t<3, inferred_type::variant_type>,
                             inferred_type::Uninitialized_this> &&
              std::is_same_v<std::variant_alternative_t<4, inferred_type::variant_type>, inferred_type::Array_type> &&
              std::is_same_v<std::variant_alternative_t<5, inferred_type::variant_type>, inferred_type::Last> &&
              std::is_same_v<std::variant_alternative_t<6, inferred_type::variant_type>,
                             inferred_type::Return_address>);
static_assert(std::is_trivially_copyable_v<inferred_type> && std::is_trivially_destructible_v<inferred_type>,
              "inferred types are copied in the verifier's inner loop without allocation");

// One stack-map frame: the types of the locals and of the stack (top of the stack first)
// before the instruction with the label.
struct inferred_frame {
    Java::label label = 0;
    std::vector<inferred_type> locals;
    std::vector<inferred_type> stack;
    bool operator==(const inferred_frame&) const = default;
};

// A method body. max_stack and max_local are the values read or set by a transformation;
// class assembly writes them as held. The default value is the empty body of a static
// native method.
struct method_code {
    std::vector<labelled_instruction> instructions;
    int max_stack = 0;
    int max_local = 0;
    std::vector<exception_handler> handlers;
    std::vector<line_number_entry> line_numbers;
    std::vector<local_variable_entry> local_variables;
    std::vector<inferred_frame> stack_map;
    bool operator==(const method_code&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Operations

// The exception table reordered so that inner handlers precede the handlers whose ranges
// enclose theirs: entries are inserted from the last to the first, each before the first
// entry whose range encloses it, else at the end. Identical ranges keep their input order;
// ranges that do not enclose one another come out reversed. Nothing is dropped or merged.
std::vector<exception_handler> sort_exception_table(const std::vector<exception_handler>& table);

// The instruction with its label and every target label (branches, jsr, switch defaults and
// targets) increased by the offset; other instructions unchanged.
labelled_instruction shift_instruction(int offset, const labelled_instruction& instruction);
// The same walk with the label and every target label multiplied by 5.
labelled_instruction scale_instruction(const labelled_instruction& instruction);
// The body with every label (instructions, targets, handlers, line numbers, local-variable
// starts, frames) increased by the offset; lengths, max_stack and max_local unchanged.
method_code relocate_code(int offset, const method_code& code);
// Calls f on every branch, jsr and switch target of the instruction (a switch's default
// first, then its targets in order), as label& for a mutable instruction and as const label&
// for a const one; nothing for other instructions.
template <class Instruction, class F>
    requires std::is_same_v<std::remove_const_t<Instruction>, java_instruction>
void for_each_target(Instruction& instruction, F&& f) {
    std::visit(
        [&](auto& c) {
            using C = std::remove_cvref_t<decltype(c)>;
            if constexpr (std::is_same_v<C, java_instruction::Tableswitch>) {
                f(c.default_target);
                for (auto& t : c.targets) f(t);
            } else if constexpr (std::is_same_v<C, java_instruction::Lookupswitch>) {
                f(c.default_target);
                for (auto& p : c.pairs) f(p.second);
            } else if constexpr (requires { c.target; }) {
                f(c.target);
            }
        },
        instruction.value);
}
// The label of the last instruction; -1 for an empty list.
label last_label(const std::vector<labelled_instruction>& instructions) noexcept;
// Stack words of a value of the kind: 1 for i and f, 2 for l and d.
int number_kind_size(number_kind k) noexcept;
// The innermost element type of an array type; any other type itself.
Type element_type(const Type& t);

// The value of the first pair whose key equals the key; the key itself when none does.
template <class K>
K substitute(const std::vector<std::pair<K, K>>& pairs, const K& key) {
    for (const auto& [k, v] : pairs)
        if (k == key) return v;
    return key;
}

// The type with every class name c replaced by substitute(pairs, c), inside arrays too.
Type rename_classes_in_type(const std::vector<std::pair<name_path, name_path>>& pairs, const Type& t);
// The type with every occurrence of the old class name replaced by the new one, arrays too.
Type replace_class_in_type(const name_path& old_name, const name_path& new_name, const Type& t);

}  // namespace Java

template <>
struct std::hash<Java::field_ref> {
    std::size_t operator()(const Java::field_ref& r) const noexcept;
};
template <>
struct std::hash<Java::method_ref> {
    std::size_t operator()(const Java::method_ref& r) const noexcept;
};
template <>
struct std::hash<Java::java_instruction> {
    std::size_t operator()(const Java::java_instruction& i) const noexcept;
};
template <>
struct std::hash<Java::exception_handler> {
    std::size_t operator()(const Java::exception_handler& h) const noexcept;
};
template <>
struct std::hash<Java::line_number_entry> {
    std::size_t operator()(const Java::line_number_entry& e) const noexcept;
};
template <>
struct std::hash<Java::local_variable_entry> {
    std::size_t operator()(const Java::local_variable_entry& e) const noexcept;
};
template <>
struct std::hash<Java::inferred_type> {
    std::size_t operator()(const Java::inferred_type& t) const noexcept;
};
template <>
struct std::hash<Java::inferred_frame> {
    std::size_t operator()(const Java::inferred_frame& f) const noexcept;
};
template <>
struct std::hash<Java::method_code> {
    std::size_t operator()(const Java::method_code& c) const noexcept;
};
