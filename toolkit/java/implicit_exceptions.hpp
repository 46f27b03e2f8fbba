// The java.lang classes that instructions throw without naming them: a null receiver, an
// index out of range, a division by zero, and the errors any call or allocation may end in.
#pragma once

#include "toolkit/name_path.hpp"

namespace Java {

enum class implicit_exception {
    ArithmeticException,
    ArrayIndexOutOfBoundsException,
    ClassCastException,
    Error,
    IllegalMonitorStateException,
    NegativeArraySizeException,
    NullPointerException,
    OutOfMemoryError,
    RuntimeException,
};

// java.lang.<the name>; built once, never changed.
const name_path& class_name_of(implicit_exception e);

}  // namespace Java
