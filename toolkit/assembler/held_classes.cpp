/*
 * Keeps a decoded class as declarations only, then rebuilds the whole class by decoding its method
 * bodies again from the class file's bytes. declarations_of copies every class-level member and
 * empties the code of the class initializer, the constructors and the class and instance methods.
 * with_bodies reads the raw class file, disassembles each method against its constant pool, sorts
 * the results into the model's method groups and puts them in place of those groups in the
 * declarations. The two are meant to be used in that order, with the bytes the declarations were
 * read from.
 */
#include "toolkit/assembler/held_classes.hpp"

#include <utility>
#include <vector>

#include "toolkit/assembler/decoder.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/fileio.hpp"

namespace Assembler {

Java::java_class declarations_of(const Java::java_class& k) {
    Java::java_class d;
    d.modifiers = k.modifiers;
    d.name = k.name;
    d.super_class = k.super_class;
    d.interfaces = k.interfaces;
    d.is_interface = k.is_interface;
    // The initializer is optional: it is copied only when present, then its body is cleared.
    if (k.class_initializer) {
        d.class_initializer = *k.class_initializer;
        d.class_initializer->code = {};
    }
    d.class_variables = k.class_variables;
    d.instance_variables = k.instance_variables;
    for (const Java::constructor_decl& c : k.constructors) {
        d.constructors.push_back(c);
        d.constructors.back().code = {};
    }
    // Each method keeps its declaration (the pair's first) and gets an empty body in place of its
    // code.
    for (const Java::method_with_code& m : k.class_methods) d.class_methods.emplace_back(m.first, Java::method_code{});
    d.abstract_methods = k.abstract_methods;
    for (const Java::method_with_code& m : k.instance_methods)
        d.instance_methods.emplace_back(m.first, Java::method_code{});
    d.source_file = k.source_file;
    d.inner_classes = k.inner_classes;
    d.flags = k.flags;
    return d;
}

Java::java_class with_bodies(const std::string& bytes, Java::java_class declarations) {
    Fileio::in_channel channel(bytes);
    Classfile::raw_classfile raw = Classfile::read_classfile(channel);
    // One reference cache, built on the file's constant pool, serves the disassembly of every
    // method.
    reference_cache references(raw.constant_pool);
    std::vector<method_description> methods;
    methods.reserve(raw.methods.size());
    for (const auto& m : raw.methods)
        methods.push_back(disassemble_method(raw.constant_pool, declarations.name, references, m));
    // The five method groups are replaced wholesale, so the methods come from the file; name,
    // supertypes, fields, source file, inner classes and flags stay as the declarations give them.
    classified_methods sorted = classify_methods(std::move(methods));
    Java::java_class k = std::move(declarations);
    k.class_initializer = std::move(sorted.class_initializer);
    k.constructors = std::move(sorted.constructors);
    k.class_methods = std::move(sorted.class_methods);
    k.abstract_methods = std::move(sorted.abstract_methods);
    k.instance_methods = std::move(sorted.instance_methods);
    return k;
}

}  // namespace Assembler
