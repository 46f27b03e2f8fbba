// A program that defines its own string form, as the class mergers do: the linker takes this
// definition instead of the toolkit library's, and the printers use it.
#include <gtest/gtest.h>

#include "toolkit/java.hpp"

Java::string_form Java::linked_string_form() noexcept { return Java::string_form::Plain; }

namespace {

TEST(PlainStringFormTest, ProgramDefinitionReplacesTheLibraryDefault) {
    Unicode::start();
    const Java::constant_value quote = Java::constant_value::String{u"a\"\u3042"};
    EXPECT_EQ(Java::string_of_constant(quote), "\"a\"\x82\xa0\"");
    EXPECT_EQ(Java::string_of_instruction(Java::java_instruction::Ldc{quote}), "ldc\t\"a\"\x82\xa0\"");
    EXPECT_EQ(Java::string_of_constant(quote, Java::string_form::Escaped), "\"a\\\"\\130\\160\"");
}

}  // namespace
