// Objects stored into arrays of class types and read back elsewhere: an array is one object
// that every reference to it shares, so what is stored through one reference (a field, a
// local in a loop, a parameter, a result, a cast) is seen through the others, and what a
// platform method copies into an array is in it too.
#include <gtest/gtest.h>

#include "merger/flow/tests/flow_support.hpp"

namespace {

using namespace flow_test;

TEST(Arrays, ElementsStoredThroughOneReferenceAreSeenThroughAnother) {
    const std::map<std::string, std::string> sources{
        {"r/Main.java", R"(package r;
public class Main {
    Item[] items = new Item[2];
    static Item[] shared = new Item[2];
    public static void main(String[] args) {
        Main m = new Main();
        m.fill();
        m.use();
    }
    void fill() {
        items[0] = new Sub();
        Item[] local = shared;
        for (int i = 0; i < local.length; i++) local[i] = new Other();
    }
    void use() {
        ((Sub) items[0]).special();
        ((Other) shared[1]).other();
        Item[] copy = new Item[2];
        System.arraycopy(items, 0, copy, 0, 2);
        ((Sub) copy[0]).copied();
        store(made());
        ((Sub) made()[0]).returned();
        Object o = items;
        ((Item[]) o)[1] = new Third();
        ((Third) items[1]).cast();
        java.util.Vector v = new java.util.Vector();
        v.addElement(new Fourth());
        Item[] out = new Item[1];
        v.copyInto(out);
        ((Fourth) out[0]).fromVector();
    }
    static Item[] kept = new Item[1];
    static Item[] made() { return kept; }
    static void store(Item[] a) { a[0] = new Sub(); }
})"},
        {"r/Item.java", "package r;\npublic class Item { }\n"},
        {"r/Sub.java", "package r;\npublic class Sub extends Item { void special() { } void copied() { } void returned() { } }\n"},
        {"r/Third.java", "package r;\npublic class Third extends Item { void cast() { } }\n"},
        {"r/Fourth.java", "package r;\npublic class Fourth extends Item { void fromVector() { } }\n"},
        {"r/Other.java", "package r;\npublic class Other extends Item { void other() { } }\n"},
    };
    for (auto variant : {ecj_variant::java13_inline_jsr, ecj_variant::java14}) {
        Hierarchy::environment env{Platform_library::library()};
        analysed a(env, load_application(env, compile_sources(sources, variant)));
        EXPECT_EQ(a.not_kept(), "");
        EXPECT_EQ(a.solver_output, "");
    }
}

}  // namespace
