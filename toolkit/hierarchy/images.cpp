/*
 * Converts an environment's three class tables (class types, supertypes and subtypes) to binary
 * images and back. On writing, graph_builder turns a table into a graph of tagged blocks, strings
 * and integers, and it shares equal blocks and equal strings. table_value lays the table out as a
 * count plus 2048 hash chains, and serialize walks the graph depth-first to emit a 20-byte header
 * and compact item codes, using back-references for repeated nodes. On reading, image_reader
 * parses the whole image into nodes first, checking lengths, references and the object count. Its
 * typed accessors then rebuild tables, names, types and class types, charging each step to a
 * budget. restore replaces the tables only after all three images have been read.
 */
#include "toolkit/hierarchy/images.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/hierarchy/ancestry.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Hierarchy {

namespace {

// Written first in the header and compared on reading; an image starting with any other value is
// rejected.
constexpr std::uint32_t image_magic = 0x8495A6BE;
// Five big-endian 32-bit words: magic, body length, object count, and two sizes in words.
constexpr std::size_t header_size = 20;
// Chains per written table; the reader accepts a bucket array of any non-zero size.
constexpr std::size_t bucket_count = 2048;

// Item codes.
enum : std::uint8_t {
    code_int8 = 0x00,
    code_int16 = 0x01,
    code_int32 = 0x02,
    code_int64 = 0x03,
    code_shared8 = 0x04,
    code_shared16 = 0x05,
    code_shared32 = 0x06,
    code_block32 = 0x08,
    code_string8 = 0x09,
    code_string32 = 0x0A,
    // The prefixes carry a value in their low bits: 0x20-0x3F is a string of length 0-31,
    // 0x40-0x7F is an integer 0-63, and 0x80-0xFF is a block with its tag in bits 0-3 and a size
    // of 0-7 in bits 4-6.
    prefix_small_string = 0x20,
    prefix_small_int = 0x40,
    prefix_small_block = 0x80,
};

// One field of a value: an integer, or (node >= 0) a block or string of the object graph.
struct item {
    // Holds the integer when node < 0; for blocks and strings it stays 0, so equality of such
    // items compares node ids only.
    std::int64_t n = 0;
    std::int32_t node = -1;
    // Used by block_key's equality and so by the sharing of blocks.
    bool operator==(const item&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Writing

// The value to be written as a graph in which equal blocks and equal strings are one node, so
// that every object reached a second time is written as a reference.
class graph_builder {
public:
    // Either a string, which uses only bytes, or a block, which uses tag and fields.
    struct node {
        bool is_string = false;
        int tag = 0;
        std::string bytes;
        std::vector<item> fields;
    };
    // Indexed by item::node. A block's fields are created before the block, so they always name
    // lower ids and the graph has no cycles.
    std::vector<node> nodes;

    static item integer(std::int64_t n) { return {n, -1}; }

    // Interns s: the first call gets the next id and adds a node, and later calls with equal text
    // return that same id.
    item string(const std::string& s) {
        auto [it, inserted] = strings_.try_emplace(s, static_cast<std::int32_t>(nodes.size()));
        if (inserted) nodes.push_back({true, 0, s, {}});
        return {0, it->second};
    }

    // Children are already shared, so two blocks are equal exactly when their tags and field items
    // are equal; comparing one level is enough.
    item block(int tag, std::vector<item> fields) {
        block_key key{tag, std::move(fields)};
        auto it = blocks_.find(key);
        if (it != blocks_.end()) return {0, it->second};
        const auto id = static_cast<std::int32_t>(nodes.size());
        // The fields are copied into the node before key is moved into the map; reversing these
        // two steps would store emptied fields.
        nodes.push_back({false, tag, {}, key.fields});
        blocks_.emplace(std::move(key), id);
        return {0, id};
    }

    // A list, built from its end.
    template <class T, class F>
    item list(const std::vector<T>& xs, F&& element) {
        // The empty list is integer 0 and each cell is block(0, {head, tail}); for {a, b} the
        // result is block(0, {a, block(0, {b, 0})}). Building from the end means each tail already
        // exists.
        item rest = integer(0);
        for (auto it = xs.rbegin(); it != xs.rend(); ++it) rest = block(0, {element(*it), rest});
        return rest;
    }

    item name(const name_path& n) {
        return list(n.components(), [&](const std::string& s) { return string(s); });
    }

    item text(const ustring& s) {
        // Each UTF-16 code unit becomes a one-field block holding its code, and those blocks are
        // chained as a list.
        std::vector<char16_t> chars(s.begin(), s.end());
        return list(chars, [&](char16_t c) { return block(0, {integer(c)}); });
    }

    item type(const Type& t) {
        const Type inner = t.innermost();
        // A class type becomes block 0 around its name, and any other type becomes its order as an
        // integer.
        item v = inner.is_class() ? block(0, {name(inner.class_name())}) : integer(inner.order());
        // Each array dimension adds a wrapping block with tag 1; for two dimensions over order k
        // the result is block(1, {block(1, {k})}).
        for (std::size_t i = 0; i < t.dimensions(); ++i) v = block(1, {v});
        return v;
    }

    item modifiers(const std::vector<Modifier>& ms) {
        return list(ms, [](Modifier m) { return integer(static_cast<int>(m)); });
    }

    item names(const std::vector<name_path>& ns) {
        return list(ns, [&](const name_path& n) { return name(n); });
    }

    item types(const std::vector<Type>& ts) {
        return list(ts, [&](const Type& t) { return type(t); });
    }

    item class_type(const ClassType& t) {
        auto variable = [&](const variable_signature& v) {
            // Field order (modifiers, type, name) must match the block(e, 0, 3) read in
            // image_reader::class_type.
            return block(0, {modifiers(v.modifiers), type(v.type), text(v.name)});
        };
        auto method = [&](const method_signature& m) {
            return block(0, {modifiers(m.modifiers), type(m.return_type), text(m.name), types(m.parameters),
                             names(m.exceptions)});
        };
        // Eight fields, in the order image_reader::class_type reads at f to f + 7; the object type
        // is written as 1 for an interface and 0 otherwise.
        return block(0, {modifiers(t.modifier), integer(t.object_type == ClassType::INTERFACE ? 1 : 0),
                         name(t.super_class_name), names(t.interface_list), list(t.class_variable, variable),
                         list(t.instance_variable, variable), list(t.class_method, method),
                         list(t.instance_method, method)});
    }

private:
    struct block_key {
        int tag;
        std::vector<item> fields;
        bool operator==(const block_key&) const = default;
    };
    struct block_key_hash {
        std::size_t operator()(const block_key& k) const noexcept {
            // The seed starts from the tag and the field count; then each field's integer and node
            // id are folded in order.
            std::size_t seed = static_cast<std::size_t>(k.tag) * 0x9e3779b97f4a7c15ULL + k.fields.size();
            for (const auto& f : k.fields) {
                Java::hash_mix(seed, std::hash<std::int64_t>{}(f.n));
                Java::hash_mix(seed, std::hash<std::int32_t>{}(f.node));
            }
            return seed;
        }
    };
    std::unordered_map<std::string, std::int32_t> strings_;
    std::unordered_map<block_key, std::int32_t, block_key_hash> blocks_;
};

// The bucket of a key: FNV-1a over the components, each preceded by its length. Any
// deterministic hash does, since readers build their own maps and look up by key.
std::size_t bucket_of(const name_path& key) {
    std::uint32_t h = 2166136261u;
    auto byte = [&](unsigned char b) {
        h ^= b;
        h *= 16777619u;
    };
    for (const auto& part : key) {
        const auto n = static_cast<std::uint32_t>(part.size());
        // Each component's length is hashed as four big-endian bytes before its characters, so
        // {"ab", "c"} and {"a", "bc"} feed different byte streams.
        for (int shift = 24; shift >= 0; shift -= 8) byte(static_cast<unsigned char>(n >> shift));
        for (unsigned char c : part) byte(c);
    }
    return h % bucket_count;
}

// Lays a table out as block(0, {count, block(0, chains)}). Each chain cell is block(0, {key name,
// value, next}), and an empty chain is integer 0.
template <class V, class F>
item table_value(graph_builder& g, const class_table<V>& table, F&& value) {
    // Each chain holds its bindings newest first, as the runtime's hash tables do.
    std::vector<item> chains(bucket_count, graph_builder::integer(0));
    table.for_each([&](const name_path& key, const V& v) {
        item& chain = chains[bucket_of(key)];
        // Each binding is prepended, so a chain's head is the binding that for_each visited last.
        chain = g.block(0, {g.name(key), value(v), chain});
    });
    // The count is table.size(); image_reader::table fails unless it equals the number of chain
    // cells it reads.
    return g.block(0, {graph_builder::integer(static_cast<std::int64_t>(table.size())), g.block(0, std::move(chains))});
}

void put_u32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Writes the low `bytes` bytes of v, big-endian; for a negative value this is its two's
// complement, so -1 in one byte is 0xFF.
void put_be(std::string& out, std::uint64_t v, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Picks the shortest form: 5 is written as 0x45, -1 as 0x00 0xFF, and 300 as 0x01 0x01 0x2C;
// take_signed sign-extends them back.
void put_int(std::string& out, std::int64_t n) {
    if (n >= 0 && n < 64) {
        out.push_back(static_cast<char>(prefix_small_int + n));
    } else if (n >= -128 && n <= 127) {
        out.push_back(static_cast<char>(code_int8));
        put_be(out, static_cast<std::uint64_t>(n), 1);
    } else if (n >= -32768 && n <= 32767) {
        out.push_back(static_cast<char>(code_int16));
        put_be(out, static_cast<std::uint64_t>(n), 2);
    } else if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) {
        out.push_back(static_cast<char>(code_int32));
        put_be(out, static_cast<std::uint64_t>(n), 4);
    } else {
        out.push_back(static_cast<char>(code_int64));
        put_be(out, static_cast<std::uint64_t>(n), 8);
    }
}

// Writes the value at root: header and items, each object once in the order in which a
// depth-first walk first reaches it, later occurrences as references.
std::string serialize(const graph_builder& g, item root) {
    std::string data;
    // The object number given to a node at its first emission, or -1 while it has none.
    std::vector<std::int64_t> number(g.nodes.size(), -1);
    // Objects are counted for references and the header; the word totals are written for readers
    // that need them, and image_reader skips them.
    std::uint64_t objects = 0, words32 = 0, words64 = 0;

    // Writes one item; returns the node whose fields follow, or -1.
    auto emit = [&](item v) -> std::int32_t {
        if (v.node < 0) {
            put_int(data, v.n);
            return -1;
        }
        if (number[v.node] >= 0) {
            // A reference is the distance back from the current count. The object numbered 3,
            // named when 10 objects exist, gives offset 7, which is written as 0x04 0x07.
            const std::uint64_t offset = objects - static_cast<std::uint64_t>(number[v.node]);
            if (offset < 0x100) {
                data.push_back(static_cast<char>(code_shared8));
                put_be(data, offset, 1);
            } else if (offset < 0x10000) {
                data.push_back(static_cast<char>(code_shared16));
                put_be(data, offset, 2);
            } else {
                data.push_back(static_cast<char>(code_shared32));
                put_be(data, offset, 4);
            }
            return -1;
        }
        const auto& n = g.nodes[v.node];
        // The number is taken before the fields are emitted, so objects are numbered in pre-order,
        // matching the order in which the reader adds them.
        number[v.node] = static_cast<std::int64_t>(objects++);
        if (n.is_string) {
            const std::size_t len = n.bytes.size();
            // A 5-byte string is written as 0x25 followed by its bytes; a 300-byte one uses
            // code_string32 with a 4-byte length.
            if (len < 32) {
                data.push_back(static_cast<char>(prefix_small_string + len));
            } else if (len < 256) {
                data.push_back(static_cast<char>(code_string8));
                put_be(data, len, 1);
            } else {
                data.push_back(static_cast<char>(code_string32));
                put_be(data, len, 4);
            }
            data += n.bytes;
            words32 += 1 + (len + 4) / 4;
            words64 += 1 + (len + 8) / 8;
            return -1;
        }
        const std::size_t size = n.fields.size();
        if (n.tag < 16 && size < 8) {
            // A block with tag 0 and two fields is written as 0xA0.
            data.push_back(static_cast<char>(prefix_small_block + n.tag + 16 * size));
        } else {
            data.push_back(static_cast<char>(code_block32));
            // The size sits above bit 10 and the tag in the low eight bits, as the reader takes
            // them apart with header >> 10 and header & 0xFF.
            put_u32(data, static_cast<std::uint32_t>((size << 10) | static_cast<std::uint32_t>(n.tag & 0xFF)));
        }
        words32 += 1 + size;
        words64 += 1 + size;
        // The caller pushes a frame for this node, so its fields are written next.
        return v.node;
    };

    struct frame {
        std::int32_t node;
        std::size_t next;
    };
    std::vector<frame> stack;
    // An explicit stack keeps deep nesting, such as a long list, from growing the call stack.
    if (auto n = emit(root); n >= 0) stack.push_back({n, 0});
    while (!stack.empty()) {
        // f is used only before the push at the end of the step, which may reallocate stack.
        frame& f = stack.back();
        const auto& fields = g.nodes[f.node].fields;
        if (f.next == fields.size()) {
            stack.pop_back();
            continue;
        }
        const item v = fields[f.next++];
        if (auto n = emit(v); n >= 0) stack.push_back({n, 0});
    }

    std::string image;
    image.reserve(header_size + data.size());
    put_u32(image, image_magic);
    put_u32(image, static_cast<std::uint32_t>(data.size()));
    put_u32(image, static_cast<std::uint32_t>(objects));
    put_u32(image, static_cast<std::uint32_t>(words32));
    put_u32(image, static_cast<std::uint32_t>(words64));
    image += data;
    return image;
}

// ---------------------------------------------------------------------------------------------
// Reading

// One image read into a graph of blocks and strings; references are resolved to the nodes
// they name, and only finished objects may be named, so the graph has no cycles.
class image_reader {
public:
    // The whole image is parsed here; any defect throws BadImage, with `which` naming the image in
    // the message.
    image_reader(std::string_view image, std::string which) : which_(std::move(which)) { parse(image); }

    template <class V, class F>
    class_table<V> table(F&& value) {
        // The root must be block(0, {count, buckets}), as table_value writes it.
        const node& r = block(root_, 0, 2);
        const item count = fields_[r.first];
        const node& buckets = nodes_[node_of(fields_[r.first + 1])];
        if (buckets.is_string || buckets.tag != 0 || buckets.size == 0) fail("the bucket array is not a block");
        class_table<V> out;
        std::size_t bindings = 0;
        std::vector<std::pair<item, item>> chain;
        for (std::size_t b = 0; b < buckets.size; ++b) {
            chain.clear();
            // A chain ends at integer 0, and every cell must be a three-field block with tag 0.
            for (item c = fields_[buckets.first + b]; !is_empty(c);) {
                const node& cell = block(c, 0, 3);
                chain.emplace_back(fields_[cell.first], fields_[cell.first + 1]);
                c = fields_[cell.first + 2];
                tick();
            }
            // Oldest binding first, so that writing the table again gives the same chains.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                out.replace(name(it->first), value(*this, it->second));
                ++bindings;
            }
        }
        // Every cell read counts, so the count written by table_value must match the cells
        // exactly.
        if (integer(count) != static_cast<std::int64_t>(bindings)) fail("the number of bindings is wrong");
        return out;
    }

    name_path name(item v) {
        std::vector<std::string> out;
        for_list(v, [&](item e) { out.push_back(string(e)); });
        return out;
    }

    std::vector<name_path> names(item v) {
        std::vector<name_path> out;
        for_list(v, [&](item e) { out.push_back(name(e)); });
        return out;
    }

    // The eight field positions match graph_builder::class_type, and the object type must be 0 or
    // 1.
    ClassType class_type(item v) {
        const node& b = block(v, 0, 8);
        const std::size_t f = b.first;
        ClassType t;
        t.modifier = modifiers(fields_[f]);
        const auto kind = integer(fields_[f + 1]);
        if (kind != 0 && kind != 1) fail("bad object type");
        t.object_type = kind == 1 ? ClassType::INTERFACE : ClassType::CLASS;
        t.super_class_name = name(fields_[f + 2]);
        t.interface_list = names(fields_[f + 3]);
        // Pass 0 fills the class variables from field f + 4, and pass 1 fills the instance
        // variables from f + 5.
        for (int i = 0; i < 2; ++i) {
            auto& vars = i == 0 ? t.class_variable : t.instance_variable;
            for_list(fields_[f + 4 + i], [&](item e) {
                const node& s = block(e, 0, 3);
                vars.push_back({modifiers(fields_[s.first]), type(fields_[s.first + 1]), text(fields_[s.first + 2])});
            });
        }
        for (int i = 0; i < 2; ++i) {
            auto& methods = i == 0 ? t.class_method : t.instance_method;
            for_list(fields_[f + 6 + i], [&](item e) {
                const node& s = block(e, 0, 5);
                method_signature m;
                m.modifiers = modifiers(fields_[s.first]);
                m.return_type = type(fields_[s.first + 1]);
                m.name = text(fields_[s.first + 2]);
                for_list(fields_[s.first + 3], [&](item p) { m.parameters.push_back(type(p)); });
                m.exceptions = names(fields_[s.first + 4]);
                methods.push_back(std::move(m));
            });
        }
        return t;
    }

private:
    struct node {
        bool is_string = false;
        bool finished = false;
        int tag = 0;
        std::size_t first = 0;  // blocks: first field in fields_; strings: offset in data_
        std::size_t size = 0;   // blocks: number of fields; strings: length
    };

    std::string which_;
    // Holds the whole image while the header is read, and afterwards only the body that follows
    // the header.
    std::string_view data_;
    std::size_t pos_ = 0;
    // Every block and string, including blocks without fields, which are not numbered.
    std::vector<node> nodes_;
    // The fields of all blocks, one after another; a block's node::first indexes its first slot.
    std::vector<item> fields_;
    std::vector<std::int32_t> objects_;  // object number -> node
    item root_;
    // Set in parse from the body size and decremented by tick.
    std::size_t budget_ = 0;

    [[noreturn]] void fail(const std::string& what) const { throw BadImage(which_ + " image: " + what); }

    // Decoding walks shared objects once per use; the budget stops a crafted image whose
    // shared objects multiply into an enormous value.
    void tick() {
        if (budget_ == 0) fail("the value is too large");
        --budget_;
    }

    void need(std::size_t n) const {
        // Compares against the bytes left rather than computing pos_ + n, so a huge n cannot wrap.
        if (data_.size() - pos_ < n) fail("truncated object");
    }

    std::uint64_t take(int bytes) {
        need(static_cast<std::size_t>(bytes));
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(data_[pos_++]);
        return v;
    }

    std::int64_t take_signed(int bytes) {
        const std::uint64_t v = take(bytes);
        // Sign-extends by shifting the value up to bit 63 and back: one byte 0xFF becomes -1.
        const int unused = 64 - 8 * bytes;
        return unused == 0 ? static_cast<std::int64_t>(v)
                           : static_cast<std::int64_t>(v << unused) >> unused;  // sign-extend
    }

    // Only counted nodes get an object number and can be named by references.
    std::int32_t add_node(node n, bool counted) {
        const auto id = static_cast<std::int32_t>(nodes_.size());
        nodes_.push_back(n);
        if (counted) objects_.push_back(id);
        return id;
    }

    // Reads one item. A block with fields is left unfinished, its fields to be read next.
    item read_item(std::vector<std::int32_t>& open_blocks) {
        const std::uint8_t code = static_cast<std::uint8_t>(take(1));
        auto new_block = [&](int tag, std::uint64_t size) -> item {
            // A block without fields is finished at once and takes no object number.
            if (size == 0) return {0, add_node({false, true, tag, 0, 0}, false)};  // an atom
            // Every field takes at least one byte.
            if (size > data_.size() - pos_) fail("truncated object");
            // Reserves the slots that parse fills as the fields are read.
            const auto id = add_node({false, false, tag, fields_.size(), static_cast<std::size_t>(size)}, true);
            fields_.resize(fields_.size() + size);
            open_blocks.push_back(id);
            return {0, id};
        };
        auto new_string = [&](std::uint64_t len) -> item {
            need(static_cast<std::size_t>(len));
            // A string is finished at once and keeps only an offset and length into data_.
            const auto id = add_node({true, true, 0, pos_, static_cast<std::size_t>(len)}, true);
            pos_ += static_cast<std::size_t>(len);
            return {0, id};
        };
        auto shared = [&](std::uint64_t offset) -> item {
            // Offset 1 names the most recent object; 0 and offsets beyond the count are rejected.
            if (offset == 0 || offset > objects_.size()) fail("bad reference");
            const std::int32_t id = objects_[objects_.size() - offset];
            // Blocks still being filled are unfinished, so a block cannot reach itself through its
            // own fields.
            if (!nodes_[id].finished) fail("reference to an unfinished object");
            return {0, id};
        };
        // The checks run from the highest prefix down, since each range starts where the previous
        // one ends.
        if (code >= prefix_small_block) return new_block(code & 0x0F, (code >> 4) & 0x07);
        if (code >= prefix_small_int) return {code - prefix_small_int, -1};
        if (code >= prefix_small_string) return new_string(code - prefix_small_string);
        switch (code) {
            case code_int8: return {take_signed(1), -1};
            case code_int16: return {take_signed(2), -1};
            case code_int32: return {take_signed(4), -1};
            case code_int64: return {take_signed(8), -1};
            case code_shared8: return shared(take(1));
            case code_shared16: return shared(take(2));
            case code_shared32: return shared(take(4));
            case code_block32: {
                const auto header = take(4);
                return new_block(static_cast<int>(header & 0xFF), header >> 10);
            }
            case code_string8: return new_string(take(1));
            case code_string32: return new_string(take(4));
            // Codes 0x07 and 0x0B-0x1F have no meaning here.
            default: fail("unknown item code " + std::to_string(code));
        }
    }

    void parse(std::string_view image) {
        if (image.size() < header_size) fail("truncated header");
        data_ = image;
        const auto magic = take(4);
        const auto length = take(4);
        const auto objects = take(4);
        // These are the two word totals that serialize writes.
        take(8);  // the sizes in words: nothing here needs them
        if (magic != image_magic) fail("bad magic number");
        // The stated body length must fit within the bytes after the header.
        if (length > image.size() - header_size) fail("truncated object");
        data_ = image.substr(header_size, static_cast<std::size_t>(length));
        pos_ = 0;
        // Allows 16 steps per body byte plus a fixed reserve; a 1000-byte body gives 81,536.
        budget_ = 16 * data_.size() + 65536;

        struct frame {
            std::int32_t node;
            std::size_t next;
        };
        std::vector<std::int32_t> opened;
        std::vector<frame> stack;
        root_ = read_item(opened);
        for (auto id : opened) stack.push_back({id, 0});
        while (!stack.empty()) {
            frame& f = stack.back();
            node& n = nodes_[f.node];
            // A block is marked finished only once all its fields are read.
            if (f.next == n.size) {
                n.finished = true;
                stack.pop_back();
                continue;
            }
            // The slot index is taken before read_item, which may resize fields_ and nodes_; an
            // index stays valid where the reference n may not.
            const std::size_t slot = n.first + f.next++;
            opened.clear();
            const item v = read_item(opened);  // may grow nodes_, fields_ and stack
            fields_[slot] = v;
            for (auto id : opened) stack.push_back({id, 0});
        }
        // The root value must use up the body exactly.
        if (pos_ != data_.size()) fail("data after the value");
        // Compared with the numbered objects only, meaning strings and blocks that have fields.
        if (objects != objects_.size()) fail("wrong number of objects");
    }

    // Integer 0 ends lists and chains.
    static bool is_empty(item v) { return v.node < 0 && v.n == 0; }

    std::int32_t node_of(item v) const {
        if (v.node < 0) fail("a block was expected");
        return v.node;
    }

    // Fails unless v names a block with exactly this tag and size.
    const node& block(item v, int tag, std::size_t size) const {
        const node& n = nodes_[node_of(v)];
        if (n.is_string || n.tag != tag || n.size != size) fail("unexpected block");
        return n;
    }

    std::int64_t integer(item v) const {
        if (v.node >= 0) fail("an integer was expected");
        return v.n;
    }

    std::string string(item v) {
        const node& n = nodes_[node_of(v)];
        if (!n.is_string) fail("a string was expected");
        tick();
        return std::string(data_.substr(n.first, n.size));
    }

    template <class F>
    void for_list(item v, F&& element) {
        while (!is_empty(v)) {
            const node& cell = block(v, 0, 2);
            tick();
            const item head = fields_[cell.first];
            v = fields_[cell.first + 1];
            element(head);
        }
    }

    ustring text(item v) {
        ustring out;
        for_list(v, [&](item e) {
            const node& c = block(e, 0, 1);
            const auto code = integer(fields_[c.first]);
            // Each code must fit in one UTF-16 unit.
            if (code < 0 || code > 0xFFFF) fail("bad character code");
            out.push_back(static_cast<char16_t>(code));
        });
        return out;
    }

    Type type(item v) {
        std::size_t dimensions = 0;
        for (;;) {
            tick();
            if (v.node < 0) {
                // An integer outside 0-8 is passed as -1, and a missing constant fails the read.
                const auto constant = Type::constant_of_order(v.n < 0 || v.n > 8 ? -1 : static_cast<int>(v.n));
                if (!constant) fail("bad type constant");
                return Type::array_of(*constant, dimensions);
            }
            const node& n = nodes_[v.node];
            // Only one-field blocks are valid: tag 1 adds an array dimension, and tag 0 holds a
            // class name.
            if (n.is_string || n.size != 1 || n.tag > 1) fail("bad type");
            if (n.tag == 0) return Type::array_of(Type::CLASS(name(fields_[n.first])), dimensions);
            ++dimensions;
            v = fields_[n.first];
        }
    }

    std::vector<Modifier> modifiers(item v) {
        std::vector<Modifier> out;
        for_list(v, [&](item e) {
            const auto m = integer(e);
            // Accepts only values from 0 to that of Modifier::SUPER.
            if (m < 0 || m > static_cast<int>(Modifier::SUPER)) fail("bad modifier");
            out.push_back(static_cast<Modifier>(m));
        });
        return out;
    }
};

}  // namespace

void environment::restore(std::string_view type_environment_image, std::string_view hierarchy_image,
                          std::string_view inheritance_image) {
    // These adapters let table call back into the reader that owns the nodes.
    auto class_types = [](image_reader& r, item v) { return r.class_type(v); };
    auto name_lists = [](image_reader& r, item v) { return r.names(v); };
    auto types = image_reader(type_environment_image, "type_environment").table<ClassType>(class_types);
    auto supers = image_reader(hierarchy_image, "hierarchy").table<std::vector<name_path>>(name_lists);
    auto subs = image_reader(inheritance_image, "inheritance").table<std::vector<name_path>>(name_lists);
    // All three images are read into locals first, so a BadImage from any of them leaves the
    // environment's tables unchanged.
    types_ = std::move(types);
    supertypes_ = std::move(supers);
    subtypes_ = std::move(subs);
    ancestry_.reset();
}

hierarchy_images save_string(const environment& env) {
    hierarchy_images out;
    {
        // Each image gets its own builder, so node ids and sharing never span two images.
        graph_builder g;
        item root = table_value(g, env.types(), [&](const ClassType& t) { return g.class_type(t); });
        out.type_environment = serialize(g, root);
    }
    // Writes supertypes to the hierarchy image and subtypes to the inheritance image, each with
    // the same layout.
    for (auto [table, image] : {std::pair{&env.supertypes(), &out.hierarchy}, std::pair{&env.subtypes(), &out.inheritance}}) {
        graph_builder g;
        item root = table_value(g, *table, [&](const std::vector<name_path>& ns) { return g.names(ns); });
        *image = serialize(g, root);
    }
    return out;
}

}  // namespace Hierarchy

#pragma pop_macro("VOID")
