/*
 * Tests the environment against a small hand-built library: converting a class into its record,
 * filling the record, supertype and subtype tables, failing on missing classes, overlays and
 * publishing, the loader's calling order, subclass and assignability questions, supertype and
 * subclass listings, least classes, method exception lookups, cyclic and very long chains, and the
 * application table. The fixture only adds application classes; a class gets its record the first
 * time it is looked up (`get_class_type`, `is_class` and the other queries). That is why several
 * tests look classes up before they read `subtypes()` or `types()`. Each test builds its own
 * fixture environment, so registrations never leak between tests.
 */
#include <gtest/gtest.h>

#include "toolkit/hierarchy/hierarchy.hpp"

#pragma push_macro("VOID")
#undef VOID

using namespace Hierarchy;
using Java::java_class;
using Java::method_decl;
using Java::method_code;

namespace {

const name_path object{"java", "lang", "Object"};
const name_path runnable{"java", "lang", "Runnable"};
const name_path exception{"java", "lang", "Exception"};
const name_path io_exception{"java", "io", "IOException"};

Type cls(name_path n) { return Type::CLASS(std::move(n)); }

// The return type defaults to void and the parameter and exception lists to empty; every method
// built here is public.
method_decl method(ustring name, std::vector<name_path> exceptions = {}, std::vector<Type> params = {},
                   Type ret = Type::VOID) {
    return {{Modifier::PUBLIC}, ret, std::move(name), std::move(params), std::move(exceptions), {}};
}

// Classes get PUBLIC and SUPER; the listed interfaces become the class's interfaces.
java_class make_class(name_path name, name_path super, std::vector<name_path> interfaces = {}) {
    java_class c;
    c.modifiers = {Modifier::PUBLIC, Modifier::SUPER};
    c.name = std::move(name);
    c.super_class = std::move(super);
    c.interfaces = std::move(interfaces);
    return c;
}

// An interface gets Object as superclass, and its list becomes the superinterfaces; the modifiers
// are replaced and `is_interface` is set, since the test below expects both to make the record an
// interface.
java_class make_interface(name_path name, std::vector<name_path> interfaces = {}) {
    java_class c = make_class(std::move(name), object, std::move(interfaces));
    c.modifiers = {Modifier::PUBLIC, Modifier::INTERFACE, Modifier::ABSTRACT};
    c.is_interface = true;
    return c;
}

// A small library: Object, Runnable, Exception (extends Object), IOException.
class HierarchyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Object names itself as superclass, as in the compiled library.
        java_class o = make_class(object, object);
        o.constructors.push_back({{Modifier::PUBLIC}, Type::VOID, {}, {}, {}, {}});
        o.instance_methods.push_back({method(u"toString", {}, {}, cls({"java", "lang", "String"})), {}});
        // Gives every class a method, inherited through Object, that declares a checked exception;
        // the exception lookup tests read this through subclasses.
        o.instance_methods.push_back({method(u"wait", {{"java", "lang", "InterruptedException"}}), {}});
        add(o);
        add(make_class({"java", "lang", "String"}, object));
        // Added before its superclass Exception; this works because nothing is resolved until the
        // first lookup.
        add(make_class({"java", "lang", "InterruptedException"}, exception));
        java_class r = make_interface(runnable);
        r.abstract_methods.push_back(method(u"run"));
        add(r);
        add(make_class(exception, object));
        add(make_class(io_exception, exception));
    }
    void add(const java_class& c) { env_.add_application_class(c); }
    environment env_;
};

// Class methods start with `<clinit>` from the initializer; instance methods start with the
// constructors as `<init>`, then abstract methods, then instance methods, whatever order the class
// lists them in.
TEST_F(HierarchyTest, ConversionOrdersInitializerConstructorsAbstractThenInstanceMethods) {
    java_class c = make_class({"p", "C"}, object);
    c.class_variables.push_back({{Modifier::STATIC}, Type::INT, u"s", Java::constant_value{}, {}});
    // The record keeps only the modifiers, type and name of each field; the constant and the
    // remaining settings are dropped, as the expected `variable_signature`s show.
    c.instance_variables.push_back({{}, Type::LONG, u"f", std::nullopt, {true, false}});
    c.class_initializer = Java::class_initializer_decl{{Modifier::STATIC}, Type::VOID, {}, {}, {}};
    c.class_methods.push_back({method(u"sm"), {}});
    c.instance_methods.push_back({method(u"im"), {}});
    c.abstract_methods.push_back(method(u"am"));
    c.constructors.push_back({{}, Type::VOID, {Type::INT}, {exception}, {}, {}});
    ClassType t = class_type_of(c);
    EXPECT_EQ(t.object_type, ClassType::CLASS);
    EXPECT_EQ(t.class_variable, (std::vector<variable_signature>{{{Modifier::STATIC}, Type::INT, u"s"}}));
    EXPECT_EQ(t.instance_variable, (std::vector<variable_signature>{{{}, Type::LONG, u"f"}}));
    ASSERT_EQ(t.class_method.size(), 2u);
    EXPECT_EQ(t.class_method[0].name, u"<clinit>");
    EXPECT_EQ(t.class_method[1].name, u"sm");
    ASSERT_EQ(t.instance_method.size(), 3u);
    // The constructor keeps its parameter and exception lists and returns void under the name
    // `<init>`.
    EXPECT_EQ(t.instance_method[0], (method_signature{{}, Type::VOID, u"<init>", {Type::INT}, {exception}}));
    EXPECT_EQ(t.instance_method[1].name, u"am");
    EXPECT_EQ(t.instance_method[2].name, u"im");
    EXPECT_EQ(class_type_of(make_interface({"p", "I"})).object_type, ClassType::INTERFACE);
}

TEST_F(HierarchyTest, RegistrationFillsTheThreeTables) {
    add(make_class({"p", "B"}, object, {runnable}));
    const ClassType& t = env_.get_class_type({"p", "B"});
    EXPECT_EQ(t.super_class_name, object);
    // Supertypes list the superclass, then the interfaces.
    EXPECT_EQ(env_.supertypes().at({"p", "B"}), (std::vector<name_path>{object, runnable}));
    EXPECT_EQ(env_.supertypes().at(object), std::vector<name_path>{});  // Object has no superclass entry
    // Subtypes are the reverse edges: each supertype lists the classes directly below it.
    EXPECT_EQ(env_.subtypes().at(runnable), (std::vector<name_path>{{"p", "B"}}));
    // Newest subtype first, no duplicates.
    add(make_class({"p", "C"}, object, {runnable, runnable}));
    // Without this lookup C would not yet be registered, and Runnable's subtype list would still
    // hold only B.
    env_.get_class_type({"p", "C"});
    EXPECT_EQ(env_.subtypes().at(runnable), (std::vector<name_path>{{"p", "C"}, {"p", "B"}}));
    // The record is computed once: a later change of the application class does not reach it.
    env_.application_classes().replace({"p", "B"}, make_class({"p", "B"}, exception));
    EXPECT_EQ(env_.get_class_type({"p", "B"}).super_class_name, object);
    // A library record wins over an application class of the same name.
    env_.enter({"lib", "L"}, ClassType{{}, ClassType::INTERFACE, object, {}, {}, {}, {}, {}}, {object});
    add(make_class({"lib", "L"}, object));
    // The entered record marks lib.L as an interface, so the later application class of the same
    // name is never converted, and `is_class` answers from the record.
    EXPECT_FALSE(env_.is_class({"lib", "L"}));
}

TEST_F(HierarchyTest, MissingClassFailsThenTheRecordEnteredBeforeIsFound) {
    java_class a = make_class({"app", "A"}, object);
    a.instance_variables.push_back({{}, cls({"app", "Missing"}), u"m", std::nullopt, {}});
    add(a);
    try {
        // A's field type names app.Missing, which is neither registered nor an application class,
        // so the first lookup fails and names it.
        env_.get_class_type({"app", "A"});
        FAIL() << "no failure";
    } catch (const ClassNotFound& e) {
        EXPECT_EQ(e.class_name, (name_path{"app", "Missing"}));
    }
    // The second lookup succeeds: A's record was kept even though resolving its field type failed.
    EXPECT_EQ(env_.get_class_type({"app", "A"}).instance_variable.size(), 1u);
    // With no loader set, an unknown name that is not an application class cannot be resolved.
    EXPECT_THROW(env_.get_class_type({"no", "Such"}), ClassNotFound);
}

// Registrations in an overlay leave the shared environment as it is unless published, give
// the same answers, and fail as the shared environment fails; a class that cannot be registered
// completely is not registered at all.
TEST_F(HierarchyTest, PrivateRegistrationsAndCompleteRegistration) {
    add(make_class({"p", "B"}, object, {runnable}));
    java_class a = make_class({"p", "A"}, {"p", "B"});
    a.instance_variables.push_back({{}, cls({"p", "Missing"}), u"m", std::nullopt, {}});
    add(a);
    const std::size_t types = env_.types().size();
    // `find` returns something that tests false when Runnable has no entry; in that case the
    // snapshot is empty.
    const auto subtypes_of_runnable = env_.subtypes().find(runnable) ? *env_.subtypes().find(runnable) : std::vector<name_path>{};

    // A depends on p.Missing through its field, so the whole attempt is undone; B, which A needs,
    // is not left in the shared tables either.
    EXPECT_FALSE(env_.register_completely({"p", "A"}));  // needs p.Missing: nothing registered
    EXPECT_EQ(env_.types().size(), types);
    {
        environment local(env_);
        // These queries register B inside the overlay only; the shared size is checked again
        // before the overlay ends.
        EXPECT_TRUE(local.is_subclass({"p", "B"}, runnable));
        EXPECT_EQ(local.least_common_superclass({"p", "B"}, exception), object);
        EXPECT_EQ(local.all_subclasses(runnable), (std::vector<name_path>{{"p", "B"}}));
        // As in the shared case, the first lookup of A fails and the second returns the record
        // made before the failure.
        EXPECT_THROW(local.get_class_type({"p", "A"}), ClassNotFound);
        EXPECT_EQ(local.get_class_type({"p", "A"}).super_class_name, (name_path{"p", "B"}));  // entered before the failure
        EXPECT_EQ(env_.types().size(), types);
    }
    // The overlay ended without `publish`, so B and its subtype entry vanish with it.
    EXPECT_FALSE(env_.types().contains({"p", "B"}));
    EXPECT_EQ(env_.subtypes().find(runnable) ? *env_.subtypes().find(runnable) : std::vector<name_path>{}, subtypes_of_runnable);

    // B needs nothing missing, so its record and both table entries land in the shared
    // environment.
    EXPECT_TRUE(env_.register_completely({"p", "B"}));
    EXPECT_TRUE(env_.types().contains({"p", "B"}));
    EXPECT_EQ(env_.supertypes().at({"p", "B"}), (std::vector<name_path>{object, runnable}));
    EXPECT_EQ(env_.subtypes().at(runnable).front(), (name_path{"p", "B"}));
    add(make_class({"p", "C"}, {"p", "B"}));
    {
        environment local(env_);
        local.get_class_type({"p", "C"});
        // Publishing copies the overlay's record of C and its subtype entry under B into the
        // shared tables.
        local.publish();
    }
    EXPECT_EQ(env_.types().at({"p", "C"}).super_class_name, (name_path{"p", "B"}));
    EXPECT_EQ(env_.subtypes().at({"p", "B"}), (std::vector<name_path>{{"p", "C"}}));
    EXPECT_THROW(env_.get_class_type({"p", "A"}), ClassNotFound);  // its private entries went with them
}

TEST_F(HierarchyTest, ClassLoaderIsAskedForUnknownClassesInLoadingOrder) {
    std::vector<name_path> asked;
    // The loader records each name it is asked for and returns a plain class under Object; the
    // exact comparison below also proves no name is asked twice.
    env_.set_class_loader([&](const name_path& n) {
        asked.push_back(n);
        return ClassType{{}, ClassType::CLASS, object, {}, {}, {}, {}, {}};
    });
    // Superclass, interfaces, field types (class variables first), then per method (class
    // methods first) the return type, the parameter types and the exception classes.
    java_class b = make_class({"app", "B"}, {"app", "Super"}, {{"app", "I1"}, {"app", "I2"}});
    b.instance_variables.push_back({{}, cls({"app", "F2"}), u"f2", std::nullopt, {}});
    // For array types, the element class is the one looked up.
    b.class_variables.push_back({{}, Type::ARRAY(cls({"app", "F1"})), u"f1", std::nullopt, {}});
    b.instance_methods.push_back({method(u"i", {{"app", "E2"}}, {Type::INT}, cls({"app", "R2"})), {}});
    b.class_methods.push_back(
        {method(u"m", {{"app", "E1"}}, {Type::array_of(cls({"app", "P1"}), 2), cls({"app", "P2"})}, cls({"app", "R1"})), {}});
    add(b);
    EXPECT_TRUE(env_.is_class({"app", "B"}));
    // The second query is answered from the registered record and asks the loader nothing more.
    EXPECT_TRUE(env_.is_class({"app", "B"}));
    std::vector<name_path> expected;
    // Class-level members come before instance ones: F1 before F2, and all of m's types (R1, P1,
    // P2, E1) before i's (R2, E2).
    for (const char* n : {"Super", "I1", "I2", "F1", "F2", "R1", "P1", "P2", "E1", "R2", "E2"})
        expected.push_back({"app", n});
    EXPECT_EQ(asked, expected);
}

TEST_F(HierarchyTest, IsSubclass) {
    add(make_class({"p", "B"}, object));
    add(make_interface({"p", "I"}));
    add(make_interface({"p", "J"}, {{"p", "I"}}));
    add(make_class({"p", "C"}, {"p", "B"}, {{"p", "J"}}));
    struct row {
        name_path a, b;
        bool expected;
    };
    const row rows[] = {
        {object, object, true},  // Object lies below itself
        {{"p", "C"}, {"p", "C"}, false},  // no other class does
        {{"p", "B"}, {"p", "B"}, false},
        {{"p", "C"}, {"p", "B"}, true},
        {{"p", "C"}, {"p", "J"}, true},  // an implemented interface
        {{"p", "C"}, {"p", "I"}, true},  // its superinterface
        {{"p", "J"}, {"p", "I"}, true},
        {{"p", "I"}, object, true},
        {{"p", "B"}, {"p", "C"}, false},
        {{"p", "I"}, {"p", "J"}, false},
        {{"p", "B"}, {"p", "I"}, false},
        {object, {"p", "B"}, false},
    };
    for (const auto& r : rows) EXPECT_EQ(env_.is_subclass(r.a, r.b), r.expected) << r.a.back() << " < " << r.b.back();
    // An unknown second class is looked up and fails; it is not simply answered false.
    EXPECT_THROW(env_.is_subclass({"p", "C"}, {"p", "Missing"}), ClassNotFound);
}

TEST_F(HierarchyTest, IsTypeAssignable) {
    using K = Type::Kind;
    // Which b each primitive a accepts.
    const std::vector<std::pair<Type, std::vector<Type>>> table = {
        {Type::VOID, {Type::VOID}},
        {Type::BOOLEAN, {Type::BOOLEAN}},
        {Type::BYTE, {Type::BYTE}},
        {Type::CHAR, {Type::CHAR}},
        {Type::SHORT, {Type::BYTE, Type::SHORT}},
        {Type::INT, {Type::BYTE, Type::CHAR, Type::SHORT, Type::INT}},
        {Type::LONG, {Type::BYTE, Type::CHAR, Type::SHORT, Type::INT, Type::LONG}},
        {Type::FLOAT, {Type::BYTE, Type::CHAR, Type::SHORT, Type::INT, Type::LONG, Type::FLOAT}},
        {Type::DOUBLE, {Type::BYTE, Type::CHAR, Type::SHORT, Type::INT, Type::LONG, Type::FLOAT, Type::DOUBLE}},
    };
    const std::vector<Type> all = {Type::VOID, Type::BOOLEAN, Type::BYTE,  Type::CHAR,      Type::SHORT,
                                   Type::INT,  Type::LONG,    Type::FLOAT, Type::DOUBLE,    cls(object),
                                   Type::ARRAY(Type::INT)};
    // Every primitive is compared with every type, class and array included, and none of them
    // accepts a class or an array.
    for (const auto& [a, accepted] : table)
        for (const auto& b : all) {
            bool expected = std::find(accepted.begin(), accepted.end(), b) != accepted.end();
            EXPECT_EQ(env_.is_type_assignable(a, b), expected) << int(a.kind()) << " " << int(b.kind());
        }
    EXPECT_EQ(Type::INT.kind(), K::INT);
    add(make_class({"p", "B"}, object, {runnable}));
    // For class types the first must lie below the second, so the reverse pair fails.
    EXPECT_TRUE(env_.is_type_assignable(cls({"p", "B"}), cls(runnable)));
    EXPECT_FALSE(env_.is_type_assignable(cls(runnable), cls({"p", "B"})));
    // Equal types are accepted before any lookup, so an unregistered name does not throw.
    EXPECT_TRUE(env_.is_type_assignable(cls({"un", "Known"}), cls({"un", "Known"})));  // equal: no lookup
    EXPECT_FALSE(env_.is_type_assignable(cls(object), Type::ARRAY(Type::INT)));
    // Arrays: element-wise, and any array for any class type.
    EXPECT_TRUE(env_.is_type_assignable(Type::ARRAY(Type::INT), cls({"any", "Class"})));
    // The check peels one level from each side: int[][] against Object is array against class, so
    // it is accepted.
    EXPECT_TRUE(env_.is_type_assignable(Type::array_of(Type::INT, 3), Type::ARRAY(cls(object))));
    EXPECT_TRUE(env_.is_type_assignable(Type::ARRAY(cls({"p", "B"})), Type::ARRAY(cls(runnable))));
    EXPECT_FALSE(env_.is_type_assignable(Type::ARRAY(cls(runnable)), Type::ARRAY(cls({"p", "B"}))));
    // The elements follow the primitive rule: int accepts byte.
    EXPECT_TRUE(env_.is_type_assignable(Type::ARRAY(Type::INT), Type::ARRAY(Type::BYTE)));
    EXPECT_FALSE(env_.is_type_assignable(Type::ARRAY(Type::INT), Type::INT));
    // Peeling one level leaves int against int[], which fails.
    EXPECT_FALSE(env_.is_type_assignable(Type::ARRAY(Type::INT), Type::array_of(Type::INT, 2)));
}

TEST_F(HierarchyTest, AllSupertypesAndSubclasses) {
    add(make_class({"p", "B"}, object));
    add(make_interface({"p", "I"}));
    add(make_class({"p", "C"}, {"p", "B"}, {{"p", "I"}}));
    EXPECT_EQ(env_.all_supertypes({"p", "C"}), (std::vector<name_path>{object, {"p", "I"}, {"p", "B"}, {"p", "C"}}));
    // Object's list is Object alone, even though its record names itself as superclass.
    EXPECT_EQ(env_.all_supertypes(object), std::vector<name_path>{object});

    // A class nothing extends gives itself, every time; an interface nothing implements gives [].
    add(make_class({"p", "Leaf"}, object));
    add(make_interface({"p", "Lonely"}));
    // Asked twice so that a second call, possibly answered from earlier work, gives the same list.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(env_.all_subclasses({"p", "Leaf"}), (std::vector<name_path>{{"p", "Leaf"}}));
        EXPECT_EQ(env_.all_subclasses({"p", "Lonely"}), std::vector<name_path>{});
    }
    // Classes below an interface are reached through sub-interfaces, farthest first; the
    // interfaces themselves are left out.
    add(make_interface({"p", "J"}, {{"p", "I"}}));
    add(make_class({"p", "D"}, {"p", "C"}));
    add(make_class({"p", "E"}, object, {{"p", "J"}}));
    env_.get_class_type({"p", "D"});
    env_.get_class_type({"p", "E"});
    // env_.subtypes(): I -> [J; C], J -> [E], C -> [D]; breadth first from I gives J, C, E, D.
    EXPECT_EQ(env_.all_subclasses({"p", "I"}), (std::vector<name_path>{{"p", "D"}, {"p", "E"}, {"p", "C"}}));
    // For a class the walk gives C, D, reversed to D, C, and the class itself is appended last.
    EXPECT_EQ(env_.all_subclasses({"p", "B"}), (std::vector<name_path>{{"p", "D"}, {"p", "C"}, {"p", "B"}}));
}

TEST_F(HierarchyTest, LeastClassAndLeastCommonSuperclass) {
    // An empty list has no least class and throws.
    EXPECT_THROW(env_.least_class(false, {}), NoLeastClass);
    add(make_class({"p", "A"}, object, {runnable}));
    add(make_class({"p", "B"}, object, {runnable}));
    add(make_class({"p", "A2"}, {"p", "A"}));
    add(make_class({"p", "A3"}, {"p", "A"}));
    add(make_interface({"p", "I"}));
    add(make_interface({"p", "J"}));
    add(make_class({"p", "X"}, object, {{"p", "I"}, {"p", "J"}}));
    add(make_class({"p", "Y"}, object, {{"p", "I"}, {"p", "J"}}));
    add(make_interface({"p", "K"}, {{"p", "I"}, {"p", "J"}}));
    EXPECT_EQ(env_.least_common_superclass({"p", "A"}, {"p", "B"}), object);
    EXPECT_EQ(env_.least_common_superclass({"p", "A2"}, {"p", "A3"}), (name_path{"p", "A"}));
    EXPECT_EQ(env_.least_common_superclass({"p", "A2"}, {"p", "A"}), (name_path{"p", "A"}));
    // When one side is an interface that the other implements, the answer is that interface.
    EXPECT_EQ(env_.least_common_superclass({"p", "A2"}, runnable), runnable);  // one is an interface
    EXPECT_EQ(env_.least_common_superclass({"p", "X"}, {"p", "Y"}), object);  // classes: interfaces dropped
    // A class and an interface with two unrelated common interfaces: no least one.
    EXPECT_THROW(env_.least_common_superclass({"p", "X"}, {"p", "K"}), NoLeastClass);
    // A2 lies below A and below Runnable, so it is the least of the three.
    EXPECT_EQ(env_.least_class(true, {runnable, {"p", "A2"}, {"p", "A"}}), (name_path{"p", "A2"}));
    EXPECT_EQ(env_.least_class(false, {{"p", "A"}, {"p", "A"}}), (name_path{"p", "A"}));
    // A single interface with the flag set yields no least class and throws.
    EXPECT_THROW(env_.least_class(true, {runnable}), NoLeastClass);
    // Keeps the entries of the second list that appear in the first, in the second list's order:
    // c, then a.
    EXPECT_EQ(intersect_class_lists({{"a"}, {"b"}, {"c"}}, {{"c"}, {"x"}, {"a"}}), (std::vector<name_path>{{"c"}, {"a"}}));
}

TEST_F(HierarchyTest, MethodExceptionLookups) {
    java_class a = make_class({"p", "A"}, object);
    a.class_methods.push_back({method(u"s", {io_exception}, {Type::INT}), {}});
    a.instance_methods.push_back({method(u"m", {exception}, {Type::INT}), {}});
    add(a);
    add(make_class({"p", "B"}, {"p", "A"}));
    EXPECT_EQ(env_.class_method_exceptions({"p", "A"}, u"s", {Type::INT}, Type::VOID), std::vector<name_path>{io_exception});
    // m is found on A by walking up from B.
    EXPECT_EQ(env_.instance_method_exceptions({"p", "B"}, u"m", {Type::INT}, Type::VOID), std::vector<name_path>{exception});
    EXPECT_EQ(env_.instance_method_exceptions({"p", "B"}, u"wait", {}, Type::VOID),
              (std::vector<name_path>{{"java", "lang", "InterruptedException"}}));
    // A static method called through a subclass (as code compiled for newer targets names
    // it) is found up the superclass chain; a miss names the class of the call.
    EXPECT_EQ(env_.class_method_exceptions({"p", "B"}, u"s", {Type::INT}, Type::VOID), std::vector<name_path>{io_exception});
    try {
        env_.class_method_exceptions({"p", "B"}, u"t", {Type::INT}, Type::VOID);
        FAIL();
    } catch (const MethodNotFound& e) {
        // A failed static lookup names the class of the call, B, and the method name.
        EXPECT_EQ(e.class_name, (name_path{"p", "B"}));
        EXPECT_EQ(e.method_name, u"t");
    }
    // Name, parameters and return type must all match; a miss names java.lang.Object.
    for (auto [name, params, ret] : {std::tuple{u"m", std::vector<Type>{Type::LONG}, Type::VOID},
                                     std::tuple{u"m", std::vector<Type>{Type::INT}, Type::INT},
                                     std::tuple{u"nobody", std::vector<Type>{}, Type::VOID}}) {
        try {
            env_.instance_method_exceptions({"p", "B"}, name, params, ret);
            // The method name is converted to Shift JIS text so it can be shown in the failure
            // message.
            FAIL() << Unicode::to_sjis(name);
        } catch (const MethodNotFound& e) {
            EXPECT_EQ(e.class_name, object);
        }
    }
}

TEST_F(HierarchyTest, InstanceMethodsInheritedFromInterfacesAreFound) {
    const name_path closeable{"p", "Closeable"};
    java_class i = make_interface(closeable);
    i.abstract_methods.push_back(method(u"close", {io_exception}));
    add(i);
    // Stream only inherits close, so finding it from Stream means superinterfaces are searched.
    add(make_interface({"p", "Stream"}, {closeable}));  // a sub-interface that does not redeclare it
    java_class base = make_class({"p", "Base"}, object, {{"p", "Stream"}});
    base.modifiers.push_back(Modifier::ABSTRACT);  // abstract: need not implement close
    add(base);
    add(make_class({"p", "Impl"}, {"p", "Base"}));
    // close is reached from an interface through its superinterface, from an abstract class
    // through its interface, and from a concrete class through its superclass.
    for (const name_path& c : {name_path{"p", "Stream"}, name_path{"p", "Base"}, name_path{"p", "Impl"}})
        EXPECT_EQ(env_.instance_method_exceptions(c, u"close", {}, Type::VOID), std::vector<name_path>{io_exception});
    // A method of the superclass chain wins over one of an interface.
    java_class impl2 = make_class({"p", "Impl2"}, {"p", "Base"});
    impl2.instance_methods.push_back({method(u"close"), {}});
    add(impl2);
    // Impl2's own close declares no exceptions and is found first, so the interface's IOException
    // is not reported.
    EXPECT_EQ(env_.instance_method_exceptions({"p", "Impl2"}, u"close", {}, Type::VOID), std::vector<name_path>{});
    EXPECT_THROW(env_.instance_method_exceptions({"p", "Impl"}, u"open", {}, Type::VOID), MethodNotFound);
}

TEST_F(HierarchyTest, CyclicSuperclassesEndEveryQuery) {
    add(make_class({"c", "Self"}, {"c", "Self"}));
    add(make_class({"c", "A"}, {"c", "B"}));
    add(make_class({"c", "B"}, {"c", "A"}, {runnable}));
    for (const name_path& c : {name_path{"c", "Self"}, name_path{"c", "A"}}) {
        // The cycle never reaches Exception, yet both classes count as below Object.
        EXPECT_FALSE(env_.is_subclass(c, exception));
        EXPECT_TRUE(env_.is_subclass(c, object));
        EXPECT_THROW(env_.instance_method_exceptions(c, u"nobody", {}, Type::VOID), MethodNotFound);
        // toString is not found: Object's methods are not reached through a chain that cycles back
        // on itself.
        EXPECT_THROW(env_.instance_method_exceptions(c, u"toString", {}, cls({"java", "lang", "String"})), MethodNotFound);
        EXPECT_FALSE(env_.all_supertypes(c).empty());
        EXPECT_FALSE(env_.all_subclasses(c).empty());
    }
    // Each class of the cycle is listed once, so the listing ends.
    EXPECT_EQ(env_.all_supertypes({"c", "A"}), (std::vector<name_path>{object, runnable, {"c", "B"}, {"c", "A"}}));
    EXPECT_EQ(env_.all_subclasses({"c", "A"}), (std::vector<name_path>{{"c", "B"}, {"c", "A"}}));
    // Runnable is reached through B, the other member of the cycle.
    EXPECT_TRUE(env_.is_subclass({"c", "A"}, runnable));  // found through the cycle
    // run is the abstract method of Runnable and declares no exceptions, so the list is empty.
    EXPECT_EQ(env_.instance_method_exceptions({"c", "A"}, u"run", {}, Type::VOID), std::vector<name_path>{});
}

TEST_F(HierarchyTest, LongSuperclassChainsDoNotExhaustTheStack) {
    const int n = 100000;
    auto name = [](int i) { return name_path{"deep", "C" + std::to_string(i)}; };
    // C0 is at the bottom and C99999 is directly below Object, so every query from C0 has to climb
    // 100,000 classes.
    for (int i = 0; i < n; ++i) add(make_class(name(i), i + 1 < n ? name(i + 1) : object));
    EXPECT_TRUE(env_.is_subclass(name(0), name(n - 1)));
    EXPECT_FALSE(env_.is_subclass(name(n - 1), name(0)));
    // n chain classes plus Object.
    EXPECT_EQ(env_.all_supertypes(name(0)).size(), static_cast<std::size_t>(n + 1));
    // Every class of the chain, the top one included, counting as its own subclass.
    EXPECT_EQ(env_.all_subclasses(name(n - 1)).size(), static_cast<std::size_t>(n));
    EXPECT_THROW(env_.instance_method_exceptions(name(0), u"nobody", {}, Type::VOID), MethodNotFound);
    // Each side is 1,000-dimensional, and then C0 must climb to C5.
    EXPECT_TRUE(env_.is_type_assignable(Type::array_of(cls(name(0)), 1000), Type::array_of(cls(name(5)), 1000)));
}

TEST(ApplicationTableTest, NewestBindingVisibleReplaceKeepsPlaceRemoveUncovers) {
    application_table t;
    auto cl = [](const char* super) { return make_class({"A"}, {super}); };
    t.add({"A"}, cl("X"));
    t.add({"B"}, make_class({"B"}, object));
    t.add({"A"}, cl("Y"));
    // A second add of the same name hides the first, so the newest binding (super Y) is visible.
    EXPECT_EQ(t.at({"A"}).super_class, name_path{"Y"});
    t.replace({"A"}, cl("Z"));
    EXPECT_EQ(t.at({"A"}).super_class, name_path{"Z"});
    // Each name appears once in `names`, in the order it was first added.
    EXPECT_EQ(t.names(), (std::vector<name_path>{{"A"}, {"B"}}));
    t.remove({"A"});
    // Removing drops only the newest binding, which uncovers the older one with super X.
    EXPECT_EQ(t.at({"A"}).super_class, name_path{"X"});
    t.remove({"A"});
    EXPECT_FALSE(t.contains({"A"}));
    EXPECT_THROW(t.at({"A"}), NotFound);
    // Removing a name that has no binding does nothing and does not throw.
    t.remove({"A"});
    t.add({"A"}, cl("W"));
    std::vector<name_path> seen;
    t.for_each([&](const name_path& k, const java_class& c) {
        seen.push_back(k);
        EXPECT_EQ(c.name, k);
    });
    // A, added again after being fully removed, now comes after B.
    EXPECT_EQ(seen, (std::vector<name_path>{{"B"}, {"A"}}));
}

}  // namespace

#pragma pop_macro("VOID")
