/*
 * Supplies the shared java.lang names the model uses, and the std::hash specializations declared
 * for the model types. Each name is a function-local static, built on first call and returned by
 * reference, so a caller may keep the reference. Each hash passes every field of its struct to
 * hash_fields, the same fields the defaulted operator== compares, so two values that compare equal
 * get the same hash.
 */
#include "toolkit/java/model.hpp"

namespace Java {

const name_path& java_lang_object() {
    static const name_path name{"java", "lang", "Object"};
    return name;
}
const name_path& java_lang_string() {
    static const name_path name{"java", "lang", "String"};
    return name;
}
const name_path& java_lang_throwable() {
    static const name_path name{"java", "lang", "Throwable"};
    return name;
}

}  // namespace Java

using Java::hash_fields;

// A field added to any of these structs must be added to its hash call too, or values differing
// only in that field hash alike.
std::size_t std::hash<Java::variable_decl>::operator()(const Java::variable_decl& d) const noexcept {
    return hash_fields(d.modifiers, d.type, d.name, d.constant, d.flags);
}
std::size_t std::hash<Java::method_decl>::operator()(const Java::method_decl& d) const noexcept {
    return hash_fields(d.modifiers, d.return_type, d.name, d.parameters, d.exceptions, d.flags);
}
std::size_t std::hash<Java::constructor_decl>::operator()(const Java::constructor_decl& d) const noexcept {
    return hash_fields(d.modifiers, d.return_type, d.parameters, d.exceptions, d.code, d.flags);
}
std::size_t std::hash<Java::class_initializer_decl>::operator()(
    const Java::class_initializer_decl& d) const noexcept {
    return hash_fields(d.modifiers, d.return_type, d.parameters, d.exceptions, d.code);
}
std::size_t std::hash<Java::inner_class_entry>::operator()(const Java::inner_class_entry& e) const noexcept {
    return hash_fields(e.inner, e.outer, e.inner_name, e.modifiers);
}
// Fields go in declaration order, 0 to 14 as the header numbers them, including the optional
// class_initializer and source_file.
std::size_t std::hash<Java::java_class>::operator()(const Java::java_class& c) const noexcept {
    return hash_fields(c.modifiers, c.name, c.super_class, c.interfaces, c.is_interface, c.class_initializer,
                       c.class_variables, c.instance_variables, c.constructors, c.class_methods,
                       c.abstract_methods, c.instance_methods, c.source_file, c.inner_classes, c.flags);
}
