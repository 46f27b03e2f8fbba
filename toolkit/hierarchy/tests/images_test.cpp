/*
 * Tests the binary images that save_string writes for an environment's type, hierarchy and
 * inheritance tables, and that environment::restore reads back. Each image is a 20-byte header
 * followed by a tree of items. The header holds the magic, the data length, the object count and
 * two word counts. The first byte of each item picks its code: small integer, short string, small
 * block, longer integer, back reference, long block or long string. image_builder writes items by
 * hand and numbers objects as a reader does, so references can point back; item_codes walks an
 * image, counts the codes and checks that the writer chose the shortest one.
 */
#include <gtest/gtest.h>

#include <map>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/hierarchy/images.hpp"

#pragma push_macro("VOID")
#undef VOID

using namespace Hierarchy;

namespace {

const name_path object{"java", "lang", "Object"};

Type cls(name_path n) { return Type::CLASS(std::move(n)); }

// Writes v as four bytes, most significant first, the byte order used by every header field.
std::string u32(std::uint32_t v) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>(v >> shift));
    return s;
}

// Writes images item by item, numbering the objects as a reader does, so that tests can use
// any code (also longer ones than a writer would choose) and refer back to earlier objects.
struct image_builder {
    // Item bytes only; image() adds the header in front.
    std::string data;
    // Counts blocks and strings in the order they are written, so that each one's number matches
    // the one a reader gives it; integers and references are not counted.
    std::uint32_t objects = 0;

    image_builder& raw(std::initializer_list<int> bytes) {
        for (int b : bytes) data.push_back(static_cast<char>(b));
        return *this;
    }
    // Writes the low n bytes of v, big-endian; higher bytes are dropped.
    image_builder& be(std::uint64_t v, int n) {
        for (int shift = 8 * (n - 1); shift >= 0; shift -= 8) data.push_back(static_cast<char>(v >> shift));
        return *this;
    }
    // The integer with an explicit code (0x00..0x03) or, with code -1, as 0x40 + n.
    image_builder& integer(std::int64_t n, int code = -1) {
        // The one-byte form holds only 0..63, since 0x40 + n must stay below the string codes at
        // 0x20 and the block codes at 0x80.
        if (code < 0) return raw({0x40 + static_cast<int>(n)});
        raw({code});
        // Codes 0x00..0x03 take 1, 2, 4 or 8 bytes, so 1 << code gives the width.
        return be(static_cast<std::uint64_t>(n), 1 << code);
    }
    // A block header with the short code when small_code, else 0x08; returns its number.
    std::uint32_t block(int tag, int size, bool small_code = true) {
        if (small_code) {
            // The tag takes the low four bits and the size bits 4..6, so a short header fits tags
            // 0..15 and sizes 0..7; for example, tag 0 with size 2 gives 0xA0.
            raw({0x80 + tag + 16 * size});
        } else {
            raw({0x08});
            // The long header packs the size above bit 10 and the tag in the low bits; for
            // example, 2048 fields with tag 0 give 2048 << 10.
            be((static_cast<std::uint64_t>(size) << 10) | tag, 4);
        }
        return objects++;
    }
    // A string with code 0x20 + n (code -1), 0x09 or 0x0A; returns its number.
    std::uint32_t string(const std::string& s, int code = -1) {
        if (code < 0) {
            raw({0x20 + static_cast<int>(s.size())});
        } else {
            raw({code});
            be(s.size(), code == 0x09 ? 1 : 4);
        }
        data += s;
        return objects++;
    }
    // A reference to object `number` with code 0x04, 0x05 or 0x06.
    image_builder& ref(std::uint32_t number, int code = 0x04) {
        raw({code});
        // The offset counts back from the next object number; with 6 objects written, a reference
        // to object 3 stores 3.
        return be(objects - number, code == 0x04 ? 1 : code == 0x05 ? 2 : 4);
    }
    // A name_path written in full; returns the number of its first list cell.
    std::uint32_t name(const name_path& n) {
        std::uint32_t first = 0;
        for (std::size_t i = 0; i < n.size(); ++i) {
            auto cell = block(0, 2);
            if (i == 0) first = cell;
            string(n[i]);
        }
        integer(0);
        return first;
    }
    std::string image(std::uint32_t magic = 0x8495A6BE) const {
        // Both word counts are written as zero, and restore still accepts such images in the tests
        // below.
        return u32(magic) + u32(static_cast<std::uint32_t>(data.size())) + u32(objects) + u32(0) + u32(0) + data;
    }
};

// The codes of the items of an image, counted; references checked to use the shortest code.
std::map<int, int> item_codes(const std::string& image) {
    std::map<int, int> count;
    // Skips the 20-byte header.
    std::size_t pos = 20;
    auto take = [&](int n) {
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(image.at(pos++));
        return v;
    };
    // A stack of counters: each block pushes its field count, and a level is popped once all of
    // its items are read.
    std::vector<std::uint64_t> pending{1};  // items still to read at each open level
    while (!pending.empty()) {
        if (pending.back() == 0) {
            pending.pop_back();
            continue;
        }
        --pending.back();
        const int code = static_cast<unsigned char>(image.at(pos++));
        // All small integers, short strings and short blocks are counted under their base code,
        // whatever their value or size.
        const int group = code >= 0x80 ? 0x80 : code >= 0x40 ? 0x40 : code >= 0x20 ? 0x20 : code;
        ++count[group];
        if (code >= 0x80) {
            pending.push_back((code >> 4) & 7);
        } else if (code >= 0x40) {
        } else if (code >= 0x20) {
            pos += code - 0x20;
        } else if (code <= 0x03) {
            // Sign-extends the big-endian value by shifting it up to the top byte and back down
            // arithmetically; for example, the bytes 0x80 0x00 under code 0x01 give -32768.
            const auto v = static_cast<std::int64_t>(take(1 << code) << (64 - 8 * (1 << code))) >> (64 - 8 * (1 << code));
            // The shortest form for v: 0..63 inline, else the narrowest signed width. A writer is
            // never expected to need 8 bytes here.
            const int shortest = v >= 0 && v < 64 ? 0x40 : v >= -128 && v < 128 ? 0 : v >= -32768 && v < 32768 ? 1 : 2;
            EXPECT_EQ(code, shortest) << v;
        } else if (code <= 0x06) {
            const auto offset = take(code == 0x04 ? 1 : code == 0x05 ? 2 : 4);
            EXPECT_EQ(code, offset < 0x100 ? 0x04 : offset < 0x10000 ? 0x05 : 0x06) << offset;
        } else if (code == 0x08) {
            const auto header = take(4);
            // A long header is only right when the block would not fit the short one, that is when
            // its tag or its size is too large.
            EXPECT_TRUE((header & 0xFF) >= 16 || (header >> 10) >= 8);
            pending.push_back(header >> 10);
        } else if (code == 0x09) {
            const auto n = take(1);
            EXPECT_GE(n, 32u);
            pos += n;
        } else if (code == 0x0A) {
            const auto n = take(4);
            EXPECT_GE(n, 256u);
            pos += n;
        } else {
            ADD_FAILURE() << "code " << code;
            break;
        }
    }
    // Every byte of the image must belong to exactly one item.
    EXPECT_EQ(pos, image.size());
    return count;
}

// Each test starts from an empty environment.
class ImagesTest : public ::testing::Test {
protected:
    environment env_;
};

method_signature method(ustring name, std::vector<Type> params = {}, Type ret = Type::VOID,
                        std::vector<name_path> exceptions = {}) {
    // A public method, by default void with no parameters and no exceptions.
    return {{Modifier::PUBLIC}, ret, std::move(name), std::move(params), std::move(exceptions)};
}

TEST_F(ImagesTest, EmptyTablesGiveTheTableRecordWithItsBucketArray) {
    const auto images = save_string(env_);
    // The data is 3 bytes of table header and count, 4 bytes of bucket header and 2048 one-byte
    // empty chains, so 2055 bytes. There are 2 objects, taking 3 and 2049 words.
    std::string expected = u32(0x8495A6BE) + u32(2055) + u32(2) + u32(3 + 2049) + u32(3 + 2049);
    // Table block of tag 0 and two fields, binding count 0, then the long header that 2048 buckets
    // need.
    expected += "\xA0\x40\x08";
    expected += u32(2048 << 10);
    expected += std::string(2048, '\x40');
    EXPECT_EQ(images.type_environment, expected);
    // With nothing entered, the three tables give identical images.
    EXPECT_EQ(images.hierarchy, expected);
    EXPECT_EQ(images.inheritance, expected);
}

TEST_F(ImagesTest, HeaderCountsSharedObjectsAndWords) {
    // {[abcd] -> [[abcd]]}: the value's element equals the key and is written as a reference.
    env_.enter({"abcd"}, {}, {{"abcd"}});
    const std::string image = save_string(env_).hierarchy;
    // Objects: table, buckets, chain cell, key cell, "abcd", value cell.
    // 32-bit words: 3 + 2049 + 4 + 3 + (1 + 2) + 3; 64-bit words: the string takes one less.
    EXPECT_EQ(image.substr(0, 20), u32(0x8495A6BE) + u32(2055 + 12) + u32(6) + u32(2065) + u32(2064));
    // Skips the 7 header bytes of table and buckets and finds the one bucket that is not an empty
    // chain.
    const std::size_t chain = image.find_first_not_of('\x40', 20 + 7);
    // Chain cell of three fields: the key list ["abcd"], the value list whose element is reference
    // 0x04 back 3 objects to the key cell, then 0 for the end of the chain. The 13 bytes replace
    // one 0x40, hence 12 more bytes of data.
    EXPECT_EQ(image.substr(chain, 13), std::string("\xB0\xA0\x24" "abcd" "\x40\xA0\x04\x03\x40\x40", 13));
}

TEST_F(ImagesTest, WriterTakesTheShortestCodeForIntegersAndStrings) {
    ClassType t{{Modifier::PUBLIC}, ClassType::CLASS, object, {}, {}, {}, {}, {}};
    // Character codes just below and just above each integer width: 0x3F inline, 0x40 and 0x7F in
    // one byte, 0x80 and 0x7FFF in two, 0x8000 in four.
    t.instance_variable.push_back({{}, Type::INT, u"\x3f\x40\x7f\x80\u7fff\u8000"});
    // String lengths on each side of the code limits: 31 uses 0x20 + n, 32 and 255 use 0x09, and
    // 256 uses 0x0A.
    env_.enter({std::string(31, 'a'), std::string(32, 'b'), std::string(255, 'c'), std::string(256, 'd')}, t, {});
    const std::string image = save_string(env_).type_environment;
    // The name is a list of one-field blocks (0x90), each holding one character, and ends with
    // 0x40.
    const std::string chars = std::string("\xA0\x90\x7F" "\xA0\x90\x00\x40" "\xA0\x90\x00\x7F" "\xA0\x90\x01\x00\x80"
                                          "\xA0\x90\x01\x7F\xFF" "\xA0\x90\x02\x00\x00\x80\x00" "\x40",
                                          29);
    EXPECT_NE(image.find(chars), std::string::npos);
    EXPECT_NE(image.find("\x3F" + std::string(31, 'a')), std::string::npos);
    EXPECT_NE(image.find("\x09\x20" + std::string(32, 'b')), std::string::npos);
    EXPECT_NE(image.find("\x09\xFF" + std::string(255, 'c')), std::string::npos);
    EXPECT_NE(image.find(std::string("\x0A\x00\x00\x01\x00", 5) + std::string(256, 'd')), std::string::npos);
    // Called for its checks: every integer, reference, string and block in the image must use its
    // shortest code.
    item_codes(image);
}

// Tables of many classes, so that references reach back beyond 256 and 65,536 objects.
void fill_tables(environment& env, int classes) {
    for (int i = 0; i < classes; ++i) {
        // Seven packages and unique class names; the same component strings recur, which gives the
        // writer objects to share.
        const name_path name{"pkg" + std::to_string(i % 7), "C" + std::to_string(i)};
        // Every fifth class is an interface; every third extends java.lang.Object, and the rest
        // extend an earlier-numbered class in pkg0.
        ClassType t{{Modifier::PUBLIC, Modifier::SUPER}, i % 5 == 0 ? ClassType::INTERFACE : ClassType::CLASS,
                    i % 3 == 0 ? object : name_path{"pkg0", "C" + std::to_string(i / 2)}, {}, {}, {}, {}, {}};
        if (i % 5 == 1) t.interface_list = {{"pkg0", "C0"}, {"pkg5", "C5"}};
        // Array types of 0 to 3 dimensions over the class itself.
        t.class_variable.push_back({{Modifier::STATIC, Modifier::FINAL}, Type::array_of(cls(name), i % 4), u"f" + Unicode::of_string(std::to_string(i))});
        t.instance_variable.push_back({{Modifier::PRIVATE}, Type::LONG, u"\u3042\u30a4x"});
        t.class_method.push_back(method(u"<clinit>"));
        t.instance_method.push_back(method(u"<init>", {Type::INT, cls(object)}));
        t.instance_method.push_back(method(u"m" + Unicode::of_string(std::to_string(i % 11)), {Type::array_of(Type::DOUBLE, 2)},
                                           cls({"java", "lang", "String"}), {{"java", "io", "IOException"}}));
        // Classes that extend java.lang.Object get an empty supertype list.
        env.enter(name, t, i % 3 == 0 ? std::vector<name_path>{} : std::vector<name_path>{t.super_class_name});
        // Even-numbered classes also get subtype links, so the inheritance table is not empty.
        if (i % 2 == 0) {
            env.add_subtype_link(name, object);
            env.add_subtype_link(name, {"sub", std::to_string(i)});
        }
    }
    // The platform libraries also hold java.lang.Object with an empty hierarchy entry.
    env.enter(object, ClassType{{Modifier::PUBLIC}, ClassType::CLASS, object, {}, {}, {}, {}, {method(u"<init>")}}, {});
}

TEST_F(ImagesTest, SaveRestoreSaveGivesTheSameBytesAndTables) {
    // 12,000 classes give enough objects for references of all three widths.
    fill_tables(env_, 12000);
    Java::java_class app_class;
    app_class.name = {"app", "A"};
    app_class.super_class = object;
    // Snapshots taken before saving, to compare with after restoring.
    const auto types = env_.types();
    const auto supers = env_.supertypes();
    const auto subs = env_.subtypes();
    const auto images = save_string(env_);
    const auto codes = item_codes(images.type_environment);
    // This large image must use every code family, including 4-byte references and long blocks.
    for (int code : {0x04, 0x05, 0x06, 0x08, 0x20, 0x40, 0x80}) EXPECT_GT(codes.count(code), 0u) << code;
    item_codes(images.hierarchy);
    item_codes(images.inheritance);

    // Restoring replaces whatever the tables held and leaves the application classes.
    env_.add_application_class(app_class);
    // Entries that are not in the images, to show that restore drops them.
    env_.enter({"junk"}, {}, {{"junk"}});
    env_.add_subtype_link({"junk"}, {"junk"});
    env_.restore(images.type_environment, images.hierarchy, images.inheritance);
    EXPECT_TRUE(env_.types() == types);
    EXPECT_TRUE(env_.supertypes() == supers);
    EXPECT_TRUE(env_.subtypes() == subs);
    EXPECT_FALSE(env_.types().contains({"junk"}));
    EXPECT_TRUE(env_.is_application_class({"app", "A"}));  // not touched
    // Saving again after the restore must give exactly the same bytes.
    EXPECT_TRUE(save_string(env_) == images);

    // The restored tables answer queries and grow like any other.
    EXPECT_EQ(env_.get_class_type(object).super_class_name, object);
    EXPECT_TRUE(env_.supertypes().at(object).empty());
    EXPECT_TRUE(env_.is_subclass({"pkg1", "C1"}, object));
    EXPECT_EQ(env_.get_class_type({"app", "A"}).super_class_name, object);
}

TEST_F(ImagesTest, VeryLongListsAndDeepArrayTypesRoundTrip) {
    // Lists nest one block per element and array types one block per dimension: both are
    // written and read without recursion.
    std::vector<std::string> components;
    // 300,000 components drawn from only 1000 distinct strings.
    for (int i = 0; i < 300000; ++i) components.push_back(std::to_string(i % 1000));
    const name_path long_name(components);
    ClassType t{{}, ClassType::CLASS, object, {}, {}, {{{}, Type::array_of(cls(long_name), 200000), u"a"}}, {}, {}};
    // The same long name twice in one supertype list.
    env_.enter({"L"}, t, {long_name, long_name});
    const auto images = save_string(env_);
    environment restored;
    restored.restore(images.type_environment, images.hierarchy, images.inheritance);
    EXPECT_EQ(restored.supertypes().at({"L"}), (std::vector<name_path>{long_name, long_name}));
    EXPECT_EQ(restored.types().at({"L"}), t);
}

TEST_F(ImagesTest, HandMadeImageWithEveryItemCodeRestores) {
    image_builder b;
    b.block(0, 2);           // the table
    // The writer would use 0x41 here; the reader must also accept the longer forms of every code.
    b.integer(1, 0x03);      // one binding, in 8 bytes
    b.block(0, 2048, false); // the buckets
    b.integer(0, 0x00);      // an empty chain written as a one-byte integer
    b.block(0, 3);           // bucket 1: the chain
    // Its number is kept for the references further down, which reach back to this name.
    const auto key_cell = b.block(0, 2);
    b.string("java");
    b.block(0, 2);
    // The strings use the 0x09 and 0x0A codes although they are shorter than 32 bytes.
    b.string("lang", 0x09);
    b.block(0, 2);
    b.string("Object", 0x0A);
    b.integer(0);
    // The record, with the long block code although it has only 8 fields.
    b.block(0, 8, false);
    // Modifier list [1, 13], read back as PUBLIC and SUPER.
    b.block(0, 2), b.integer(1, 0x00), b.block(0, 2), b.integer(13, 0x01), b.integer(0);  // PUBLIC, SUPER
    b.integer(0, 0x02);                                                              // CLASS
    // The same back reference written with each of the three widths across the record.
    b.ref(key_cell, 0x06);                                                            // superclass
    b.block(0, 2), b.ref(key_cell, 0x05), b.integer(0);                               // interfaces
    b.integer(0);                                                                     // no class variables
    // One instance variable of type java.lang.Object[][] named "\u3042z".
    b.block(0, 2), b.block(0, 3), b.integer(0);
    // Two tag-1 blocks of one field each nest array-of twice around a tag-0 class block whose
    // field is the name java.lang.Object.
    b.block(1, 1), b.block(1, 1), b.block(0, 1), b.ref(key_cell, 0x04);
    // The name is a list of character blocks, here with codes 0x02 and 0x00 in place of the
    // shorter ones.
    b.block(0, 2), b.block(0, 1), b.integer(0x3042, 0x02), b.block(0, 2), b.block(0, 1), b.integer('z', 0x00);
    b.integer(0), b.integer(0);
    // One class method: static native long "<i>"(byte, long[]) throws java.lang.Object.
    b.block(0, 2), b.block(0, 5);
    // A method block of five fields: modifiers [3, 9], read back as STATIC and NATIVE.
    b.block(0, 2), b.integer(3), b.block(0, 2), b.integer(9), b.integer(0);
    // Return type constant 6, read back as LONG.
    b.integer(6);
    for (char16_t c : {u'<', u'i', u'>'}) b.block(0, 2), b.block(0, 1), b.integer(c, c == u'i' ? 0x01 : -1);
    b.integer(0);
    // Parameters: constant 2 for BYTE, then a tag-1 block around 6 for an array of LONG.
    b.block(0, 2), b.integer(2), b.block(0, 2), b.block(1, 1), b.integer(6), b.integer(0);
    b.block(0, 2), b.ref(key_cell), b.integer(0);
    b.integer(0);
    b.integer(0);  // no instance methods
    b.integer(0);  // end of the chain
    // The remaining buckets, up to 2048 in all, are empty chains.
    for (int i = 2; i < 2048; ++i) b.integer(0);

    const auto empty = save_string(env_);
    // Only the type image is hand-made; the other two come from an empty environment.
    env_.restore(b.image(), empty.hierarchy, empty.inheritance);
    ASSERT_EQ(env_.types().size(), 1u);
    ClassType expected{{Modifier::PUBLIC, Modifier::SUPER}, ClassType::CLASS, object, {object}, {},
                       {{{}, Type::array_of(cls(object), 2), u"\u3042z"}},
                       {{{Modifier::STATIC, Modifier::NATIVE}, Type::LONG, u"<i>", {Type::BYTE, Type::ARRAY(Type::LONG)}, {object}}},
                       {}};
    EXPECT_EQ(env_.types().at(object), expected);
    EXPECT_TRUE(env_.supertypes().empty());
}

TEST_F(ImagesTest, BadImagesFailCleanlyAndLeaveTheTables) {
    fill_tables(env_, 40);
    const auto good = save_string(env_);
    const auto before = env_.types();
    // Each bad image is tried both as an inheritance image and as a type image, next to good
    // images for the other tables.
    auto rejects = [&](const std::string& image, const char* what) {
        EXPECT_THROW(env_.restore(good.type_environment, good.hierarchy, image), BadImage) << what;
        EXPECT_THROW(env_.restore(image, good.hierarchy, good.inheritance), BadImage) << what;
    };
    // Every truncation of a good image.
    for (std::size_t n = 0; n < good.inheritance.size(); ++n) rejects(good.inheritance.substr(0, n), "truncated");
    // Every one-item corruption: the tables either restore or the failure is clean.
    for (std::size_t i = 20; i < good.hierarchy.size(); i += 3) {
        std::string image = good.hierarchy;
        // XOR with 0x5A changes one byte in every three; the loop only requires that restore
        // succeeds or throws BadImage.
        image[i] = static_cast<char>(image[i] ^ 0x5A);
        try {
            env_.restore(good.type_environment, image, good.inheritance);
        } catch (const BadImage&) {
        }
    }
    // Puts the good tables back after the corruptions, some of which may have restored.
    env_.restore(good.type_environment, good.hierarchy, good.inheritance);

    auto with = [](std::uint32_t magic, std::uint32_t length, std::uint32_t objects, const std::string& data) {
        return u32(magic) + u32(length) + u32(objects) + u32(0) + u32(0) + data;
    };
    // Block tag 0 with size 0 (0x80) in place of the bucket array.
    const std::string table = "\xA0\x40\x80";  // a table whose bucket "array" is an atom
    // A bucket array of one field, written with the long header.
    const std::string buckets = "\x08" + u32(1 << 10);
    struct row {
        std::string image;
        const char* what;
    };
    // Each row breaks one rule of an otherwise small image, with the header's length and object
    // count set to match.
    const row rows[] = {
        {with(0x8495A6BF, 2, 1, "\xA0\x40\x40"), "bad magic number"},
        {with(0x8495A6BE, 9, 2, "\xA0\x40" + buckets + "\x40"), "length beyond the image"},
        {with(0x8495A6BE, 9, 2, "\xA0\x40" + buckets + "\x40\x40") , "data after the value"},
        {with(0x8495A6BE, 8, 3, "\xA0\x40" + buckets + "\x40"), "wrong number of objects"},
        {with(0x8495A6BE, 3, 1, table), "bucket array is an atom"},
        {with(0x8495A6BE, 8, 2, "\xA0\x07" + buckets + "\x40"), "unknown code"},
        {with(0x8495A6BE, 8, 2, "\xA0\x0B" + buckets + "\x40"), "float code"},
        {with(0x8495A6BE, 8, 2, "\xA0\x41" + buckets + "\x40"), "one binding counted, none held"},
        {with(0x8495A6BE, 9, 2, "\xA0\x40" + buckets + std::string("\x04\x00", 2)), "reference offset 0"},
        {with(0x8495A6BE, 9, 2, "\xA0\x40" + buckets + "\x04\x03"), "reference before the first object"},
        {with(0x8495A6BE, 9, 2, "\xA0\x40" + buckets + "\x04\x01"), "reference to an unfinished block"},
        {with(0x8495A6BE, 8, 3, "\xA0\x40" + buckets + "\x20"), "a string for a chain"},
        {with(0x8495A6BE, 8, 2, "\xA0\x40" + buckets + "\x42"), "an integer other than 0 for a chain"},
        {with(0x8495A6BE, 7, 1, "\xA0\x40\x08" + u32(0xFFFFFC00u)), "block larger than the data"},
        {with(0x8495A6BE, 7, 1, "\xA0\x40\x0A" + u32(0xFFFFFFFF)), "string longer than the data"},
        {with(0x8495A6BE, 6, 1, std::string("\xA0\x03\x00\x00\x00\x00", 6)), "truncated integer"},
        {"", "empty"},
    };
    for (const auto& r : rows) rejects(r.image, r.what);
    // After all the failed restores, the tables are still those of the good images.
    EXPECT_TRUE(env_.types() == before);

    // Values of the wrong kind inside a record.
    auto record_image = [&](auto&& edit) {
        // Table with count 1, eight buckets, and in bucket 0 a chain whose key is ["A"] and whose
        // value the edit writes; the seven other buckets are empty.
        image_builder b;
        b.block(0, 2), b.integer(1), b.block(0, 1 << 3, false);
        b.block(0, 3), b.name({"A"});
        edit(b);
        b.integer(0);
        for (int i = 1; i < 8; ++i) b.integer(0);
        return b.image();
    };
    auto record = [](int modifier, int kind, int type, int character, int fields) {
        // A record of `fields` fields: modifiers [modifier], kind, superclass ["B"], empty
        // interfaces and class variables, and one instance variable whose type constant and
        // single-character name come from the arguments; fields 7 and up are empty lists.
        return [=](image_builder& b) {
            b.block(0, fields, false);
            b.block(0, 2), b.integer(modifier, 0x01), b.integer(0);
            b.integer(kind, 0x01);
            b.name({"B"});
            b.integer(0), b.integer(0);
            b.block(0, 2), b.block(0, 3), b.integer(0), b.integer(type, 0x01);
            b.block(0, 2), b.block(0, 1), b.integer(character, 0x02), b.integer(0);
            b.integer(0);
            for (int i = 6; i < fields; ++i) b.integer(0);
        };
    };
    // The largest accepted values: modifier 13, kind 1, type constant 8, character 0xFFFF and 8
    // fields; each case below goes one step past one of them.
    EXPECT_NO_THROW(env_.restore(record_image(record(13, 1, 8, 0xFFFF, 8)), good.hierarchy, good.inheritance));
    for (const auto& [edit, what] : {std::pair{record(14, 1, 8, 0xFFFF, 8), "modifier 14"},
                                     std::pair{record(-1, 1, 8, 0xFFFF, 8), "modifier -1"},
                                     std::pair{record(1, 2, 8, 0xFFFF, 8), "object type 2"},
                                     std::pair{record(1, 1, 9, 0xFFFF, 8), "type constant 9"},
                                     std::pair{record(1, 1, 8, 0x10000, 8), "character beyond 0xFFFF"},
                                     std::pair{record(1, 1, 8, 0xFFFF, 9), "record of 9 fields"}})
        EXPECT_THROW(env_.restore(record_image(edit), good.hierarchy, good.inheritance), BadImage) << what;
}

TEST_F(ImagesTest, SharedObjectsThatMultiplyIntoAHugeValueAreRefused) {
    // An inheritance entry listing one name of 5,000 components 5,000 times: a small image
    // that would decode into 25 million strings.
    image_builder b;
    // Table, count 1 and eight buckets, then in bucket 0 a chain whose key is ["A"].
    b.block(0, 2), b.integer(1), b.block(0, 1 << 3, false);
    b.block(0, 3), b.name({"A"});
    std::uint32_t name = 0;
    // Only the first cell owns the string "x"; every later cell refers back to it, so the name
    // costs a few bytes per component.
    for (int i = 0; i < 5000; ++i) {
        const auto cell = b.block(0, 2);
        if (i == 0) {
            name = cell;
            b.string("x");
        } else {
            b.ref(name + 1, 0x06);
        }
    }
    b.integer(0);
    // The value list holds 5000 references to the first cell of that name.
    for (int i = 0; i < 5000; ++i) {
        b.block(0, 2);
        b.ref(name, 0x06);
    }
    b.integer(0);
    // Ends the chain, then writes the seven other empty buckets.
    b.integer(0);
    for (int i = 1; i < 8; ++i) b.integer(0);
    const auto empty = save_string(env_);
    // The image is small, but decoding it would create 25 million strings, and restore must refuse
    // it with BadImage.
    EXPECT_THROW(env_.restore(empty.type_environment, empty.hierarchy, b.image()), BadImage);
}

}  // namespace

#pragma pop_macro("VOID")
