// Stack-map frames: which labels get one and what they hold; and the frames of a corpus of
// programs checked by the JDK's type-checking verifier.
#include "toolkit/verifier/tests/verifier_support.hpp"

#include "toolkit/io/class_files.hpp"

using namespace verifier_test;
using K = Java::number_kind;
using S = I::Simple;

namespace {

class Frames : public ::testing::Test {
protected:
    void SetUp() override { add_classes(env_); }
    Hierarchy::environment env_;
};

std::string marked(Hierarchy::environment& env, const Java::method_code& code) {
    auto r = infer_static(env, code);
    auto marks = Verifier::frame_points(r.instruction_table, r.next_table, code.handlers);
    std::string out;
    for (std::size_t l = 0; l < marks.size(); ++l)
        if (marks[l]) out += std::to_string(l) + " ";
    return out;
}

std::string frames_text(const std::vector<Java::inferred_frame>& frames) {
    std::string out;
    for (const auto& f : frames)
        out += std::to_string(f.label) + ": " + Java::string_of_inferred_types(f.locals) + " | " +
               Java::string_of_inferred_types(f.stack) + "\n";
    return out;
}

TEST_F(Frames, FramePoints) {
    EXPECT_EQ(marked(env_, body({iconst(1), store(K::I, 0), load(K::I, 0), I::Pop{1}, ret()})), "");
    // ifeq 10 at label 3 marks 10, not 6; nor the instruction after a goto or a return.
    Java::method_code branch;
    branch.instructions = {
        {0, iconst(0)},      {1, simple(S::Nop)}, {2, simple(S::Nop)}, {3, I::If{Java::condition::Eq, 10}},
        {6, simple(S::Nop)}, {7, I::Goto{10}},    {10, ret()}};
    EXPECT_EQ(marked(env_, branch), "10 ");
    // Switch defaults and targets, jsr targets and the instructions after them, handlers.
    EXPECT_EQ(marked(env_, body({iconst(0), I::Tableswitch{4, 0, 1, {3, 4}}, ret(), ret(), ret()})), "3 4 ");
    EXPECT_EQ(marked(env_, body({iconst(0), I::Lookupswitch{3, {{5, 4}}}, ret(), ret(), ret()})), "3 4 ");
    EXPECT_EQ(marked(env_, body({I::Jsr{3}, ret(), ret(), astore(0), I::Ret{Java::local_slot{0}}}, 1)), "1 3 ");
    EXPECT_EQ(marked(env_, body({iconst(0), I::Pop{1}, ret(), astore(0), ret()}, 1, {{cls("java.lang.Error"), 0, 2, 3}})),
              "3 ");
}

TEST_F(Frames, LocalsAndStacks) {
    // A static (int) method with max_local 3 whose other slots hold Top keeps [int]; when
    // every slot is Top, [top].
    auto code = body({load(K::I, 0), I::If{Java::condition::Eq, 2}, ret()}, 3);
    auto r = infer_static(env_, code, {Type::INT});
    EXPECT_EQ(frames_text(Verifier::stack_map_frames(r, code.handlers)), "2: int | \n");
    code = body({iconst(0), I::If{Java::condition::Eq, 2}, ret()}, 3);
    r = infer_static(env_, code);
    EXPECT_EQ(frames_text(Verifier::stack_map_frames(r, code.handlers)), "2: top | \n");
    // A handler's frame has the catch class on its stack; a long in the locals and an int on
    // the stack at a branch target.
    code = body({I::Const{K::L, 0}, store(K::L, 1), iconst(1), iconst(0), I::If{Java::condition::Eq, 6}, simple(S::Nop),
                 I::Pop{1}, simple(S::Aconst_null), simple(S::Arraylength), I::Pop{1}, ret(), astore(0), ret()},
                4, {{cls("java.lang.NullPointerException"), 8, 9, 11}});
    r = infer_static(env_, code);
    EXPECT_EQ(frames_text(Verifier::stack_map_frames(r, code.handlers)),
              "6: top,long#1,long#2 | int\n"
              "11: top,long#1,long#2 | java.lang.NullPointerException\n")
        << dump(r);
}

TEST_F(Frames, UnreachedFramePoint) {
    // The subroutine never returns, so nothing reaches the instruction after the jsr.
    auto code = body({I::Jsr{2}, ret(), astore(0), ret()}, 1);
    auto r = infer_static(env_, code);
    try {
        Verifier::stack_map_frames(r, code.handlers);
        FAIL();
    } catch (const Verifier::Error& e) {
        EXPECT_EQ(e.message, "make_stack_type");
    }
    EXPECT_THROW(Verifier::make_stack_type(Verifier::Stack::push_list({T::Int}, Verifier::operand_stack::unreached())),
                 Verifier::Error);
    EXPECT_EQ(Verifier::make_stack_type(Verifier::operand_stack::empty()).size(), 0u);
}

// ---------------------------------------------------------------------------------------------
// The JDK's verifier as the judge of the frames

const std::string tests_folder = std::string(ZELMIC_SOURCE_DIR) + "/toolkit/verifier/tests";

// The classes of the verifier's corpus, compiled by ecj -1.3 -inlineJSR against the CLDC classes.
std::string corpus_classes() {
    return test_support::compile_fixture({.sources = test_support::files_below(tests_folder + "/corpus/t", ".java"),
                                          .variant = test_support::ecj_variant::java13_inline_jsr,
                                          .bootclasspath = cldc_classes()});
}

// Frames of every member, cut to max_local as the stack map tool stores them. Records the
// members that fail to verify.
void add_frames(Hierarchy::environment& env, Java::java_class& c, std::vector<std::string>& failures) {
    const Type self = Type::CLASS(c.name);
    auto store = [](Java::method_code& code, const Verifier::analysis_result& r) {
        auto frames = Verifier::stack_map_frames(r, code.handlers);
        for (auto& f : frames)
            if (f.locals.size() > static_cast<std::size_t>(code.max_local))
                f.locals.resize(static_cast<std::size_t>(code.max_local));
        code.stack_map = std::move(frames);
    };
    auto guarded = [&](const std::string& what, auto&& f) {
        try {
            f();
        } catch (const Failure& e) {
            failures.push_back(Java::string_of_class_name(c.name) + "." + what + ": " + e.name() + " " + e.values());
        }
    };
    for (auto& d : c.constructors) guarded("<init>", [&] { store(d.code, Verifier::verify_constructor(env, self, d)); });
    if (c.class_initializer)
        guarded("<clinit>", [&] {
            store(c.class_initializer->code, Verifier::verify_class_initializer(env, self, *c.class_initializer));
        });
    for (auto* list : {&c.class_methods, &c.instance_methods})
        for (auto& m : *list)
            guarded(Unicode::to_sjis(m.first.name), [&] { store(m.second, Verifier::verify_method(env, self, m)); });
}

TEST_F(Frames, JdkVerifierAcceptsTheFramesOfTheCorpus) {
    // Both handler modes: the standard target's and the later phones'.
    for (bool coarse : {false, true}) {
        const std::string work = temp_folder(coarse ? "jdk-coarse" : "jdk");
        const std::string classes = corpus_classes();
        Hierarchy::environment env;
        env.options().coarse_handler_mode = coarse;
        add_classes(env, {classes});

        std::vector<std::string> failures, names;
        for (const auto& file : class_files(classes)) {
            Java::java_class c = load_class(file);
            add_frames(env, c, failures);
            const std::string out = work + "/out/" + Io::path_to_file(c.name);
            fs::create_directories(fs::path(out).parent_path());
            try {
                Io::save_class(out, c);
            } catch (const Failure& e) {
                failures.push_back(Java::string_of_class_name(c.name) + ": " + e.name() + " " + e.values());
            }
            names.push_back(Java::string_of_class_name(c.name));
        }
        EXPECT_EQ(failures, std::vector<std::string>{});
        std::string all;
        for (const auto& n : names) all += " " + quote(n);

        must("python3 " + quote(tests_folder + "/stackmap_to_table.py") + " $(find " + quote(work + "/out") +
             " -name '*.class')");
        must("javac -d " + quote(work + "/loader") + " " + quote(tests_folder + "/Loader.java"));
        command_result r =
            shell("java -Xverify:all -cp " + quote(work + "/loader") + ":" + quote(work + "/out") + " Loader" + all);
        ASSERT_EQ(r.status, 0) << r.output;

        // Every class links, the constructors that branch before their superclass or this()
        // call (t.Known(int), t.Shapes$Circle(int)) included.
        std::string expected;
        for (const auto& n : names) expected += "ok " + n + "\n";
        EXPECT_EQ(r.output, expected) << (coarse ? "coarse" : "standard");
    }
}

// ---------------------------------------------------------------------------------------------
// ProGuard's preverifier as a peer

// "Class.method(parameters)" of every member with a body, with its code.
std::vector<std::pair<std::string, Java::method_code>> bodies_of(const Java::java_class& c) {
    std::vector<std::pair<std::string, Java::method_code>> out;
    const std::string prefix = Java::string_of_class_name(c.name) + ".";
    for (const auto& d : c.constructors)
        out.emplace_back(prefix + "<init>(" + Java::string_of_types(d.parameters) + ")", d.code);
    if (c.class_initializer) out.emplace_back(prefix + "<clinit>", c.class_initializer->code);
    for (const auto* list : {&c.class_methods, &c.instance_methods})
        for (const auto& [d, code] : *list)
            out.emplace_back(prefix + Unicode::to_sjis(d.name) + "(" + Java::string_of_types(d.parameters) + ")", code);
    return out;
}

TEST_F(Frames, ProguardMarksTheSameFramePoints) {
    const std::string work = temp_folder("proguard");
    const std::string classes = corpus_classes();
    write_text(fs::path(work) / "config.pro", "-injars " + quote(classes) + "\n-outjars " + quote(work + "/pg") +
                                                  "\n-libraryjars " + quote(cldc_classes()) +
                                                  "\n-microedition\n-dontshrink\n-dontoptimize\n-dontobfuscate\n"
                                                  "-dontwarn\n-dontnote\n");
    must("proguard @" + quote(work + "/config.pro"));
    Hierarchy::environment env;
    env.options().coarse_handler_mode = true;
    add_classes(env, {classes});

    std::string differences;
    int compared = 0;
    for (const auto& file : class_files(classes)) {
        Java::java_class ours = load_class(file);
        std::vector<std::string> failures;
        add_frames(env, ours, failures);
        ASSERT_EQ(failures, std::vector<std::string>{});
        const std::string relative = file.substr((classes + "/").size());
        const auto theirs = bodies_of(load_class(work + "/pg/" + relative));
        const auto mine = bodies_of(ours);
        ASSERT_EQ(mine.size(), theirs.size()) << relative;
        for (std::size_t k = 0; k < mine.size(); ++k) {
            const auto& [name, code] = mine[k];
            const auto& pg = theirs[k].second;
            ASSERT_EQ(name, theirs[k].first);
            ASSERT_EQ(code.instructions, pg.instructions) << name;  // the same code, so the same labels
            ++compared;
            std::string a, b;
            for (const auto& f : code.stack_map) a += std::to_string(f.label) + " ";
            for (const auto& f : pg.stack_map) b += std::to_string(f.label) + " ";
            if (a != b) differences += name + " labels: " + a + "/ " + b + "\n";
            for (std::size_t j = 0; j < std::min(code.stack_map.size(), pg.stack_map.size()); ++j) {
                const auto& x = code.stack_map[j];
                const auto& y = pg.stack_map[j];
                if (x.label == y.label && x.stack != y.stack)
                    differences += name + " stack at " + std::to_string(x.label) + ": " +
                                   Java::string_of_inferred_types(x.stack) + " / " +
                                   Java::string_of_inferred_types(y.stack) + "\n";
            }
        }
    }
    EXPECT_GT(compared, 30);
    // Every frame sits at the same label, and this is uninitialised before the superclass or
    // this() call of a constructor for both. The stacks differ in one way only: a Square and
    // a Thread meet as their common interface Runnable for ProGuard and as java.lang.Object
    // here, since interfaces only count when one side is one.
    EXPECT_EQ(differences, "t.Shapes.start(boolean) stack at 52: java.lang.Object / java.lang.Runnable\n");
}

}  // namespace
