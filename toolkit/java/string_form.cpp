// The form of string constants in string_of_constant for every tool that does not define its
// own. Kept alone in this object file so that a program's own definition replaces it at link
// time (the class mergers print string constants unescaped).
#include "toolkit/java/printers.hpp"

Java::string_form Java::linked_string_form() noexcept { return Java::string_form::Escaped; }
