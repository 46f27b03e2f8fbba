/*
 * Checks the class-file helpers: short_name as bijective base-52 numbering, path_to_file turning
 * the components of a class name into a relative .class path and refusing components unsafe as
 * file names, save_class and load_class round trips and what a failed save leaves on disk, and
 * command_line_classes, which takes each file once and each class definition once. Each disk test
 * makes its own folder with test_support::make_temp_folder and removes it with remove_all at its
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run_program.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/java.hpp"

using Java::Modifier;
using Java::Type;
using JI = Java::java_instruction;

namespace {

TEST(ShortNameTest, BijectiveBase52LowerCaseFirst) {
    // Digits run a to z then A to Z with no zero digit: the 52 one-letter names cover 0 to 51, so
    // 52 is "aa", 103 = 52 + 51 is "aZ", and 2755 = 52 + 52 * 52 - 1 is the last two-letter name,
    // "ZZ".
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "a"},   {25, "z"},   {26, "A"},   {51, "Z"},     {52, "aa"},    {53, "ab"},
        {103, "aZ"}, {104, "ba"}, {2755, "ZZ"}, {2756, "aaa"}, {2756 + 52 * 52 * 52 - 1, "ZZZ"},
    };
    for (const auto& [n, name] : cases) EXPECT_EQ(Io::short_name(n), name) << n;
    EXPECT_THROW(Io::short_name(-1), Io::Error);
    // Every name is new and shorter names come first.
    std::string previous;
    // Only consecutive pairs are compared: the length never shrinks, and two names of one length
    // differ.
    for (std::int64_t n = 0; n < 3000; ++n) {
        std::string name = Io::short_name(n);
        ASSERT_TRUE(previous.size() < name.size() || (previous.size() == name.size() && previous != name));
        previous = name;
    }
}

TEST(PathToFileTest, JoinsComponentsAndRefusesNamesThatLeaveTheFolder) {
    EXPECT_EQ(Io::path_to_file({"java", "lang", "Object"}), "java/lang/Object.class");
    EXPECT_EQ(Io::path_to_file({"Main"}), "Main.class");
    EXPECT_EQ(Io::path_to_file({"a", "b$1"}), "a/b$1.class");
    // "ソ" in Shift_JIS ends with the byte of "\": no separator inside a double-byte character.
    EXPECT_EQ(Io::path_to_file({"\x83\x5C"}), "\x83\x5C.class");
    // An empty name has no file part and raises Io::Error rather than the ClassFormatError of the
    // refused names below.
    EXPECT_THROW(Io::path_to_file({}), Io::Error);
    // Names from class files that would leave the folder or name a Windows device.
    const name_path refused[] = {
        {""}, {"a", ""}, {"."}, {"a", ".."}, {"..", "x"}, {"a\\b"}, {"c:"}, {"a/b"},
        {"a\nb"}, {std::string("a\0b", 3)}, {"\x7F"}, {"\x83"},  // a cut-off double-byte character
        {"CON"}, {"a", "nul"}, {"Aux"}, {"prn", "X"}, {"COM1"}, {"lpt9"}, {"con.x"},
    };
    // Each refused name must raise ClassFormatError whose message gives the class in its dotted
    // form; an accepted name records a failure and the loop goes on, while any other exception
    // type ends the test.
    for (const auto& name : refused) {
        try {
            Io::path_to_file(name);
            ADD_FAILURE() << "accepted " << Java::string_of_class_name(name);
        } catch (const Classfile::ClassFormatError& e) {
            EXPECT_EQ(e.message, "unsafe class name " + Java::string_of_class_name(name));
        }
    }
    // Device names are matched whole: CONSOLE only starts with CON, and COM0 lies outside COM1 to
    // COM9, so both become ordinary class files.
    EXPECT_EQ(Io::path_to_file({"CONSOLE"}), "CONSOLE.class");
    EXPECT_EQ(Io::path_to_file({"COM0"}), "COM0.class");
}

// A public class Hello under java.lang.Object with one static int method f that loads 70000 with
// ldc at offset 0 and returns it at offset 2, ldc taking two bytes; one stack slot holds the
// value.
Java::java_class hello_class() {
    Java::java_class k;
    k.modifiers = {Modifier::PUBLIC, Modifier::SUPER};
    k.name = {"Hello"};
    k.super_class = Java::java_lang_object();
    Java::method_code code;
    code.instructions = {{0, JI::Ldc{Java::constant_value::Int{Xint::xint32::wide(70000)}}},
                         {2, JI::Return{Java::number_kind::I}}};
    code.max_stack = 1;
    k.class_methods = {{Java::method_decl{{Modifier::STATIC}, Type::INT, u"f", {}, {}, {}}, code}};
    return k;
}

TEST(ClassFilesTest, SavedClassLoadsBack) {
    std::string dir = test_support::make_temp_folder("class_files");
    std::string path = dir + "/Hello.class";
    Io::save_class(path, hello_class());
    // The size file_size reports must match the bytes read back, and the file starts with the
    // class-file magic, minor version 3 and major version 45.
    EXPECT_EQ(Io::file_size(path), static_cast<std::int64_t>(test_support::read_file(path).size()));
    EXPECT_EQ(test_support::read_file(path).substr(0, 8), std::string("\xCA\xFE\xBA\xBE\x00\x03\x00\x2D", 8));
    EXPECT_EQ(Io::load_class(path), hello_class());
    std::filesystem::remove_all(dir);
}

TEST(ClassFilesTest, ReadingAndWritingAgainReversesMethodsWithinTheirGroups) {
    std::string dir = test_support::make_temp_folder("class_files");
    Java::java_class k = hello_class();
    Java::method_code body;
    body.instructions = {{0, JI::Simple::Return}};
    auto instance = [&](std::u16string name) {
        return Java::method_with_code{Java::method_decl{{Modifier::PUBLIC}, Type::VOID, std::move(name), {}, {}, {}}, body};
    };
    k.instance_methods = {instance(u"m1"), instance(u"m2")};
    k.constructors = {Java::constructor_decl{{}, Type::VOID, {}, {}, body, {}}};
    k.class_variables = {Java::variable_decl{{Modifier::STATIC}, Type::INT, u"f2", std::nullopt, {}}};
    k.instance_variables = {Java::variable_decl{{}, Type::INT, u"f1", std::nullopt, {}},
                            Java::variable_decl{{}, Type::INT, u"f3", std::nullopt, {}}};
    Io::save_class(dir + "/Hello.class", k);  // file order: <init>, f, m1, m2
    Java::java_class read = Io::load_class(dir + "/Hello.class");
    // Loading reverses the instance methods, so m2, second in the file, comes first; saving that
    // and loading again reverses them back to the order of k.
    ASSERT_EQ(read.instance_methods.size(), 2u);
    EXPECT_EQ(read.instance_methods[0].first.name, u"m2");
    Io::save_class(dir + "/Again.class", read);
    Java::java_class again = Io::load_class(dir + "/Again.class");
    EXPECT_EQ(again.instance_methods, k.instance_methods);  // reversed twice
    std::vector<std::u16string> fields;
    for (const auto& f : read.class_variables) fields.push_back(f.name);
    for (const auto& f : read.instance_variables) fields.push_back(f.name);
    // Fields are not reversed: the class variable, then the instance variables in their declared
    // order.
    EXPECT_EQ(fields, (std::vector<std::u16string>{u"f2", u"f1", u"f3"}));
    std::filesystem::remove_all(dir);
}

TEST(ClassFilesTest, FailedSaveLeavesTheOldFile) {
    std::string dir = test_support::make_temp_folder("class_files");
    std::string path = dir + "/Hello.class";
    test_support::write_file(path, "old contents");
    Java::java_class broken = hello_class();
    // A class with STATIC among its flags fails in the assembler, and a max_stack past the 16-bit
    // field fails too; neither failure may touch the file at path.
    broken.modifiers.push_back(Modifier::STATIC);  // no class flag
    EXPECT_THROW(Io::save_class(path, broken), Assembler::Error);
    Java::java_class too_long = hello_class();
    Java::method_code& code = too_long.class_methods[0].second;
    code.max_stack = 70000;  // does not fit the Code attribute
    EXPECT_ANY_THROW(Io::save_class(path, too_long));
    EXPECT_EQ(test_support::read_file(path), "old contents");
    // A missing folder is not made.
    EXPECT_THROW(Io::save_class(dir + "/missing/Hello.class", hello_class()), SystemError);
    EXPECT_FALSE(std::filesystem::exists(dir + "/missing"));
    std::filesystem::remove_all(dir);
}

TEST(CommandLineClassesTest, AFileIsTakenOnceAndAClassDefinedOnce) {
    const std::string dir = test_support::make_temp_folder("command-line");
    test_support::write_file(dir + "/A.class", "a");
    test_support::write_file(dir + "/B.class", "b");
    Io::command_line_classes taken;
    EXPECT_TRUE(taken.first_time(dir + "/A.class"));
    EXPECT_FALSE(taken.first_time(dir + "/./A.class"));  // the same file under another name
    EXPECT_TRUE(taken.first_time(dir + "/B.class"));
    // A missing file is never skipped, so that reading it reports it.
    EXPECT_TRUE(taken.first_time(dir + "/missing.class"));
    EXPECT_TRUE(taken.first_time(dir + "/missing.class"));

    // define records which file defined a class; a second file for p.A raises ClassFormatError
    // naming the first file, then the new one.
    taken.define({"p", "A"}, "A.class");
    taken.define({"p", "B"}, "B.class");
    try {
        taken.define({"p", "A"}, "Copy.class");
        ADD_FAILURE() << "a class defined twice is taken";
    } catch (const Classfile::ClassFormatError& e) {
        EXPECT_EQ(e.message, "class p.A defined by both A.class and Copy.class");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
