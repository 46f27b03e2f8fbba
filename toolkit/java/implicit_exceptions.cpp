/*
 * Maps each implicit_exception to its java.lang class name through a table built on the first
 * call.
 */
#include "toolkit/java/implicit_exceptions.hpp"

#include <array>

namespace Java {

const name_path& class_name_of(implicit_exception e) {
    // Entries follow the enum's declaration order because the lookup indexes by the enumerator's
    // integer value; a new enumerator needs its entry at the same position and the array size
    // raised.
    static const std::array<name_path, 9> names{
        name_path{"java", "lang", "ArithmeticException"},
        name_path{"java", "lang", "ArrayIndexOutOfBoundsException"},
        name_path{"java", "lang", "ClassCastException"},
        name_path{"java", "lang", "Error"},
        name_path{"java", "lang", "IllegalMonitorStateException"},
        name_path{"java", "lang", "NegativeArraySizeException"},
        name_path{"java", "lang", "NullPointerException"},
        name_path{"java", "lang", "OutOfMemoryError"},
        name_path{"java", "lang", "RuntimeException"},
    };
    // e must be one of the nine declared enumerators, since there is no bounds check.
    return names[static_cast<std::size_t>(e)];
}

}  // namespace Java
