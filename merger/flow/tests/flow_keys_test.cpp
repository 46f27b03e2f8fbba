// The declaring-class resolution of member references: what a reference naming a class
// below the declaring class resolves to, as a virtual machine resolves it.
#include <gtest/gtest.h>

#include "merger/flow/keys.hpp"
#include "merger/flow/tests/hand_hierarchy.hpp"

namespace {

using namespace flow_test;
using namespace Dataflow;

class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        start_hierarchy(env_);
        Type str = Type::CLASS(n("java.lang.String"));
        // p.Consts: an interface with a constant; a.Top declares x, m and the static s; a.Mid
        // implements p.Consts; a.Low extends a.Mid; a.Low2 redeclares m.
        ClassType consts;
        consts.object_type = ClassType::INTERFACE;
        consts.super_class_name = Hierarchy::object_class_name;
        consts.class_variable.push_back({{}, str, u"NAME"});
        env_.enter(n("p.Consts"), consts, {Hierarchy::object_class_name});

        Java::java_class top = application(env_, "a.Top", "java.lang.Object", {}, {sig("<init>"), sig("m")}, false,
                                           {Java::variable_decl{{}, str, u"x", {}, {}}});
        top.class_methods.emplace_back(Java::method_decl{{Java::Modifier::STATIC}, Type::VOID, u"s", {}, {}, {}},
                                       Java::method_code{});
        env_.application_classes().replace(top.name, top);
        application(env_, "a.Mid", "a.Top", {"p.Consts"}, {sig("<init>")});
        application(env_, "a.Low", "a.Mid", {}, {sig("<init>")});
        application(env_, "a.Low2", "a.Mid", {}, {sig("<init>"), sig("m")});
    }
    Hierarchy::environment env_;
};

TEST_F(Keys, ReferencesResolveToTheDeclaringClass) {
    Type str = Type::CLASS(n("java.lang.String"));
    struct row {
        const char* named;
        bool is_static;
        const char* name;
        bool is_field;
        const char* declaring;
    } rows[] = {
        {"a.Low", false, "x", true, "a.Top"},           // inherited field read through a subclass
        {"a.Top", false, "x", true, "a.Top"},           // the declaring class itself
        {"a.Low", true, "NAME", true, "p.Consts"},      // a constant from an interface
        {"a.Low", false, "y", true, "a.Low"},           // nothing declares it: unchanged
        {"a.Mid", false, "m", false, "a.Top"},          // super.m() declared higher up
        {"a.Low2", false, "m", false, "a.Low2"},        // an override
        {"a.Low", true, "s", false, "a.Top"},           // a static method through a subclass
        {"a.Low", false, "s", false, "a.Low"},          // static and instance are told apart
        {"a.Low", false, "hashCode", false, "java.lang.Object"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.named) + "." + r.name);
        if (r.is_field) {
            Type t = std::string(r.name) == "y" ? Type::INT : str;
            EXPECT_EQ(declaring_class_of_field(env_, n(r.named), r.is_static, u(r.name), t), n(r.declaring));
            field_key k = resolved(env_, field_key{r.is_static, n(r.named), u(r.name), t});
            EXPECT_EQ(k.class_name, n(r.declaring));
            EXPECT_EQ(k.name, u(r.name));
        } else {
            Type ret = std::string(r.name) == "hashCode" ? Type::INT : Type::VOID;
            EXPECT_EQ(declaring_class_of_method(env_, n(r.named), r.is_static, u(r.name), {}, ret), n(r.declaring));
            EXPECT_EQ(resolved(env_, method_key{r.is_static, n(r.named), u(r.name), {}, ret}).class_name,
                      n(r.declaring));
        }
    }
    // An unknown class is left for the caller's own lookup to report.
    EXPECT_EQ(declaring_class_of_method(env_, n("a.Gone"), false, u"m", {}, Type::VOID), n("a.Gone"));
    EXPECT_EQ(std::hash<field_key>{}(field_key{false, n("a.Top"), u"x", str}),
              std::hash<field_key>{}(resolved(env_, field_key{false, n("a.Low"), u"x", str})));
}

}  // namespace
