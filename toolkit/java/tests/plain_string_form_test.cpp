// The class mergers switch the printers to the plain form of string constants when they start;
// the setting, not the way the program is linked, decides what the printers write.
#include <gtest/gtest.h>

#include "toolkit/java.hpp"

namespace {

TEST(PlainStringFormTest, SettingChoosesTheFormOfEveryPrinter) {
    Unicode::start();
    const Java::constant_value quote = Java::constant_value::String{u"a\"\u3042"};
    ASSERT_EQ(Java::current_string_form(), Java::string_form::Escaped);
    EXPECT_EQ(Java::string_of_constant(quote), "\"a\\\"\\130\\160\"");

    Java::set_string_form(Java::string_form::Plain);
    EXPECT_EQ(Java::string_of_constant(quote), "\"a\"\x82\xa0\"");
    EXPECT_EQ(Java::string_of_instruction(Java::java_instruction::Ldc{quote}), "ldc\t\"a\"\x82\xa0\"");
    // An explicit form still wins over the setting.
    EXPECT_EQ(Java::string_of_constant(quote, Java::string_form::Escaped), "\"a\\\"\\130\\160\"");

    Java::set_string_form(Java::string_form::Escaped);
    EXPECT_EQ(Java::string_of_instruction(Java::java_instruction::Ldc{quote}), "ldc\t\"a\\\"\\130\\160\"");
}

}  // namespace
