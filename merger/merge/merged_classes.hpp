// The output classes: every class of the class-info store is built from its class info, its
// members taking their code from the transformed input classes through the code translation.
// Every built class, field and method is public. A class whose methods choose among the
// bodies of several merged classes gets an int class id field, which its constructors set and
// those methods switch on. Interfaces are rebuilt from the input interface.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "merger/merge/constructors.hpp"
#include "toolkit/java/model.hpp"

namespace Zelmic {

Java::java_class make_class(const build_context& ctx, const name_path& c);
Java::java_class rebuild_interface(const build_context& ctx, const name_path& c);

// The last look at a built class before it is written: a class file may not hold two fields of
// one name and type, nor two methods (constructors and the class initializer among them) of one
// name and descriptor. Io::Error "duplicate member " followed by the member, as in "int p.A::f"
// or "int p.A::m(int)", when it does.
void check_distinct_members(const Java::java_class& k);

// The class initializers of the classes, run one after the other in one body. Their exception
// handlers are carried over with their ranges moved as the instructions are.
Java::method_code build_class_initializer(const build_context& ctx, const std::vector<name_path>& classes);

// [PUBLIC], then ABSTRACT if both hold it, FINAL if either does, SYNCHRONIZED if either does.
std::vector<Java::Modifier> merged_modifiers(const std::vector<Java::Modifier>& a, const std::vector<Java::Modifier>& b);

// A return of the type's zero, labels from 0.
std::vector<Java::labelled_instruction> default_return_code(const Java::Type& t);

}  // namespace Zelmic
