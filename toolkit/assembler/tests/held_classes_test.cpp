// Classes held as file bytes and declarations: the declarations keep everything but the
// method bodies, and decoding the bodies again from the bytes gives back the whole class.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/compile_fixture.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/assembler/held_classes.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/fileio.hpp"
#include "toolkit/startup.hpp"

namespace fs = std::filesystem;

namespace {

bool bodiless(const Java::method_code& code) { return code == Java::method_code{}; }

// Every class of the corpus programs with subroutines, finally blocks, switches, long and
// double locals, class initializers, constructors, abstract and inner classes, constants.
TEST(HeldClassesTest, BodiesDecodedAgainGiveTheWholeClass) {
    Toolkit::start();
    const std::string corpus = std::string(ZELMIC_SOURCE_DIR) + "/tests/corpus";
    int classes = 0;
    for (const char* program : {"shapes", "exceptions", "numbers", "constants", "switches"}) {
        const std::string folder = test_support::compile_fixture({.sources = {corpus + "/" + program}});
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            if (e.path().extension() != ".class") continue;
            SCOPED_TRACE(e.path().string());
            const std::string bytes = Fileio::read_file(e.path().string());
            Fileio::in_channel channel(bytes);
            const Java::java_class whole = Assembler::disassemble_class(Classfile::read_classfile(channel));
            Java::java_class d = Assembler::declarations_of(whole);

            for (const auto& [decl, code] : d.instance_methods) EXPECT_TRUE(bodiless(code));
            for (const auto& [decl, code] : d.class_methods) EXPECT_TRUE(bodiless(code));
            for (const auto& c : d.constructors) EXPECT_TRUE(bodiless(c.code));
            if (d.class_initializer) {
                EXPECT_TRUE(bodiless(d.class_initializer->code));
            }
            EXPECT_EQ(d.instance_methods.size(), whole.instance_methods.size());
            EXPECT_EQ(d.class_variables, whole.class_variables);  // with their ConstantValue
            EXPECT_EQ(d.inner_classes, whole.inner_classes);

            EXPECT_EQ(Assembler::with_bodies(bytes, std::move(d)), whole);
            ++classes;
        }
    }
    EXPECT_GT(classes, 20);
}

}  // namespace
