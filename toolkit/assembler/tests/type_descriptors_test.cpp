/*
 * Tests the Assembler descriptor functions against fixed cases, a million-deep array, and the
 * descriptors of a compiled corpus. The readers return a type together with the text they left
 * unread. parse_field_type reads JVM field descriptors. parse_class_or_array reads class operands,
 * where a plain name is a class. parse_method_descriptor splits "(params)result". The writers
 * (join_class_name, type_descriptor, class_type_name, method_descriptor) are checked as inverses
 * of those readers. The corpus test gathers descriptors and class names from javap -v output and
 * requires each to read and write back to the same text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/java/printers.hpp"

using namespace Assembler;
using Java::Type;
using std::string;

namespace {

// Builds a class type from a name path; string_type is shared by many cases as the expected type
// of java/lang/String.
Type cls(name_path n) { return Type::CLASS(std::move(n)); }
const Type string_type = cls({"java", "lang", "String"});

TEST(TypeDescriptorsTest, ClassNamesSplitAndJoin) {
    struct Case {
        string text;
        name_path name;
    };
    // The cases show that split_class_name splits on both '/' and '.' and trims spaces around each
    // piece. It keeps empty pieces, so "a/" gives {"a", ""} and "" gives one empty piece. '$' is
    // not a separator, and other bytes, an embedded NUL included, pass through unchanged.
    const Case cases[] = {
        {"java/lang/Object", {"java", "lang", "Object"}},
        {"java.lang.Object", {"java", "lang", "Object"}},
        {"com. foo . Bar", {"com", "foo", "Bar"}},
        {"a..b", {"a", "", "b"}},
        {"a/", {"a", ""}},
        {"", {""}},
        {"Main", {"Main"}},
        {"a$b/C$1", {"a$b", "C$1"}},
        {"\x83\x41/\x82\xa0", {"\x83\x41", "\x82\xa0"}},  // Shift_JIS bytes pass through
        {string("a\0b", 3), {string("a\0b", 3)}},
    };
    for (const Case& c : cases) EXPECT_EQ(split_class_name(c.text), c.name) << c.text;
    // Joining always uses '/', so an empty piece becomes "//" and an empty path becomes the empty
    // string.
    EXPECT_EQ(join_class_name({"java", "lang", "Object"}), "java/lang/Object");
    EXPECT_EQ(join_class_name({}), "");
    EXPECT_EQ(join_class_name({"a", "", "b"}), "a//b");
    // The string is built with an explicit length of 3, so the round trip must keep the NUL in the
    // middle.
    EXPECT_EQ(string_of_chars(chars_of_string(string("x\0y", 3))), string("x\0y", 3));
}

TEST(TypeDescriptorsTest, FieldTypes) {
    struct Case {
        string text;
        Type type;
        string rest;
    };
    // One type is read off the front and the remainder returned: "IJ" gives INT with "J" left. "L"
    // without ';' runs to the end, and an empty text or lone "[" yields a class with one empty
    // piece. Text not starting with a descriptor letter, '[' or 'L' is taken as a bare class name.
    // "Foo" starts with the letter F, so it reads as FLOAT with "oo" left.
    const Case cases[] = {
        {"B", Type::BYTE, ""},
        {"C", Type::CHAR, ""},
        {"D", Type::DOUBLE, ""},
        {"F", Type::FLOAT, ""},
        {"I", Type::INT, ""},
        {"J", Type::LONG, ""},
        {"S", Type::SHORT, ""},
        {"V", Type::VOID, ""},
        {"Z", Type::BOOLEAN, ""},
        {"IJ", Type::INT, "J"},
        {"Ljava/lang/String;", string_type, ""},
        {"Ljava/lang/String;I", string_type, "I"},
        {"Ljava/lang/Object", cls({"java", "lang", "Object"}), ""},  // no ";"
        {"L;", cls({""}), ""},
        {"[[D", Type::array_of(Type::DOUBLE, 2), ""},
        {"[Ljava/lang/String;)V", Type::ARRAY(string_type), ")V"},
        {"java/lang/String", string_type, ""},  // bare name
        {"Foo", Type::FLOAT, "oo"},             // bare name that begins with a letter
        {"", cls({""}), ""},
        {"[", Type::ARRAY(cls({""})), ""},
        {"[x/y", Type::ARRAY(cls({"x", "y"})), ""},
    };
    // Each expectation carries the input text so a failing case can be told apart from the others.
    for (const Case& c : cases) {
        auto [type, rest] = parse_field_type(c.text);
        EXPECT_EQ(type, c.type) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

TEST(TypeDescriptorsTest, ClassOperands) {
    struct Case {
        string text;
        Type type;
        string rest;
    };
    // Unlike parse_field_type, a leading descriptor letter here does not make a primitive: "I" and
    // "Foo" are classes. The cases also show that "Logo", lacking ';', is the class Logo.
    // "Lcom/a/B;" is unwrapped, with any text after ';' returned.
    const Case cases[] = {
        {"Logo", cls({"Logo"}), ""},
        {"Foo", cls({"Foo"}), ""},
        {"I", cls({"I"}), ""},
        {"[LLogo;", Type::ARRAY(cls({"Logo"})), ""},
        {"Lcom/a/B;", cls({"com", "a", "B"}), ""},
        {"Lcom/a/B;x", cls({"com", "a", "B"}), "x"},
        {"[I", Type::ARRAY(Type::INT), ""},
        {"[[Ljava/lang/String;", Type::array_of(string_type, 2), ""},
        {"java/lang/String", string_type, ""},
        {"", cls({""}), ""},
    };
    for (const Case& c : cases) {
        auto [type, rest] = parse_class_or_array(c.text);
        EXPECT_EQ(type, c.type) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
    // class_type_name writes arrays as full descriptors and plain classes as bare names;
    // type_descriptor instead wraps a class in L...;.
    EXPECT_EQ(class_type_name(Type::ARRAY(Type::INT)), "[I");
    EXPECT_EQ(class_type_name(string_type), "java/lang/String");
    EXPECT_EQ(class_type_name(Type::ARRAY(string_type)), "[Ljava/lang/String;");
    EXPECT_EQ(class_type_name(Type::array_of(Type::DOUBLE, 2)), "[[D");
    EXPECT_EQ(type_descriptor(string_type), "Ljava/lang/String;");
    // parse_class_or_array must invert class_type_name, including for a class named "I", which is
    // written bare and must read back as a class rather than INT.
    for (const Type& t : {Type::ARRAY(Type::INT), string_type, cls({"Logo"}), cls({"I"})})
        EXPECT_EQ(parse_class_or_array(class_type_name(t)).first, t);
}

TEST(TypeDescriptorsTest, MethodDescriptors) {
    using Result = std::pair<std::vector<Type>, Type>;
    // The result pairs the parameter list with the return type.
    EXPECT_EQ(parse_method_descriptor("(I[JLjava/lang/String;)V"),
              (Result{{Type::INT, Type::ARRAY(Type::LONG), string_type}, Type::VOID}));
    EXPECT_EQ(parse_method_descriptor("()V"), (Result{{}, Type::VOID}));
    // A missing return type gives the same empty-named class as an empty field type. Text after
    // the return type is dropped rather than rejected.
    EXPECT_EQ(parse_method_descriptor("(I)"), (Result{{Type::INT}, cls({""})}));
    EXPECT_EQ(parse_method_descriptor("()IJ"), (Result{{}, Type::INT}));  // the rest is ignored
    // Each malformed descriptor must throw Assembler::Error whose message is "parse_type_list".
    // The cases are: no '(', no ')', empty text, only "(", and a class missing its ';' inside the
    // parentheses.
    for (const char* bad : {"I)V", "(I", "", "(", "(Ljava/lang/String)V"}) {
        try {
            parse_method_descriptor(bad);
            ADD_FAILURE() << bad;
        } catch (const Assembler::Error& e) {
            EXPECT_EQ(e.message, "parse_type_list");
        }
    }
    // parse_type_list takes the text after '(' and needs a ')': "II" has none and throws, while
    // ")Z" gives no parameters and BOOLEAN.
    EXPECT_THROW(parse_type_list("II"), Assembler::Error);
    EXPECT_EQ(parse_type_list(")Z"), (Result{{}, Type::BOOLEAN}));
    // method_descriptor writes the form parse_method_descriptor reads, nesting arrays as repeated
    // '['.
    EXPECT_EQ(method_descriptor({}, Type::VOID), "()V");
    EXPECT_EQ(method_descriptor({Type::INT, Type::array_of(string_type, 2), Type::BOOLEAN}, Type::ARRAY(Type::CHAR)),
              "(I[[Ljava/lang/String;Z)[C");
}

// A reader or writer that recursed once per '[' would need a million nested calls. The same text
// goes through every reader and writer, plus a method descriptor with a million-deep parameter and
// result.
TEST(TypeDescriptorsTest, DeepArraysParseAndPrintWithoutRecursion) {
    const std::size_t depth = 1000000;
    string text = string(depth, '[') + "Ljava/lang/String;";
    auto [type, rest] = parse_field_type(text);
    EXPECT_EQ(type, Type::array_of(string_type, depth));
    EXPECT_TRUE(rest.empty());
    EXPECT_EQ(type_descriptor(type), text);
    EXPECT_EQ(class_type_name(type), text);
    EXPECT_EQ(parse_class_or_array(text).first, type);
    string method = "(" + text + ")" + string(depth, '[') + "I";
    // The descriptor is parsed twice because the two halves of the pair are passed as separate
    // arguments.
    EXPECT_EQ(method_descriptor(parse_method_descriptor(method).first, parse_method_descriptor(method).second), method);
}

// Runs a command and returns its standard output.
string run(const string& command) {
    // A failing command is recorded as a test failure, but its output is still returned so the
    // caller goes on.
    test_support::program_result r = test_support::run_shell(command);
    EXPECT_EQ(r.status, 0) << command << "\n" << r.err;
    return r.out;
}

// Strips spaces, tabs and carriage returns at both ends; a text of only those characters gives "".
string trim(const string& s) {
    auto b = s.find_first_not_of(" \t\r");
    auto e = s.find_last_not_of(" \t\r");
    return b == string::npos ? "" : s.substr(b, e - b + 1);
}

// Every descriptor and class name of classes compiled by ecj from the corpus, as javap -v
// reports them, reads and writes back to the same text.
TEST(TypeDescriptorsTest, CorpusDescriptorsAndClassNamesRoundTrip) {
    namespace fs = std::filesystem;
    const fs::path corpus = fs::path(ZELMIC_SOURCE_DIR) / "toolkit/assembler/tests/fixtures/corpus";
    // The whole fixtures corpus is compiled into one output folder, whose class files are then
    // listed.
    const fs::path out = test_support::compile_fixture({.sources = {corpus.string()}});

    string class_files;
    // Each path is single-quoted because the list is appended to a shell command line.
    for (const auto& entry : fs::recursive_directory_iterator(out))
        if (entry.path().extension() == ".class") class_files += " '" + entry.path().string() + "'";
    ASSERT_FALSE(class_files.empty());

    std::set<string> fields, methods, classes;
    std::istringstream listing(run("javap -v" + class_files));
    // Three kinds of javap line feed the sets. "descriptor:" lines hold member descriptors. "=
    // Class" lines hold the name after "//", with surrounding quotes removed when present. "=
    // NameAndType" lines hold the descriptor after the last ':'. A leading '(' sends a descriptor
    // to methods, otherwise to fields.
    for (string line; std::getline(listing, line);) {
        string t = trim(line);
        if (t.rfind("descriptor: ", 0) == 0) {
            string d = t.substr(12);
            (d.front() == '(' ? methods : fields).insert(d);
        } else if (t.find("= Class ") != string::npos) {
            string name = trim(t.substr(t.find("//") + 2));
            if (name.front() == '"') name = name.substr(1, name.size() - 2);
            classes.insert(name);
        } else if (t.find("= NameAndType ") != string::npos) {
            string d = t.substr(t.rfind(':') + 1);
            (d.front() == '(' ? methods : fields).insert(d);
        }
    }
    // The lower bounds stop a change in javap's output format from leaving the sets nearly empty
    // and the loops below passing without checking anything.
    EXPECT_GE(fields.size(), 15u) << "javap gave too little";
    EXPECT_GE(methods.size(), 25u);
    EXPECT_GE(classes.size(), 20u);
    std::cout << fields.size() << " field descriptors, " << methods.size() << " method descriptors, "
              << classes.size() << " class names\n";

    for (const string& d : fields) {
        auto [type, rest] = parse_field_type(d);
        EXPECT_TRUE(rest.empty()) << d;
        EXPECT_EQ(type_descriptor(type), d);
    }
    for (const string& d : methods) {
        auto [parameters, result] = parse_method_descriptor(d);
        EXPECT_EQ(method_descriptor(parameters, result), d);
    }
    // Array class names are descriptors, so they are only read and printed back and must come out
    // as arrays; split and join are applied to the other names.
    int arrays = 0;
    for (const string& name : classes) {
        auto [type, rest] = parse_class_or_array(name);
        EXPECT_TRUE(rest.empty()) << name;
        EXPECT_EQ(class_type_name(type), name);
        if (name.front() == '[') {
            ++arrays;
            EXPECT_TRUE(type.is_array()) << name;
            continue;
        }
        name_path path = split_class_name(name);
        EXPECT_EQ(join_class_name(path), name);
        // The dotted form checks that Java::string_of_class_name prints with '.' and that
        // split_class_name accepts '.' as well as '/'.
        string dotted = name;
        for (char& ch : dotted)
            if (ch == '/') ch = '.';
        EXPECT_EQ(Java::string_of_class_name(path), dotted);
        EXPECT_EQ(split_class_name(dotted), path);
    }
    // At least four array class names must occur, so the array path above is exercised.
    EXPECT_GE(arrays, 4);
}

}  // namespace
