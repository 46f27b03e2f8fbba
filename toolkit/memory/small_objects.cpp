// An allocator of small objects that replaces the global operator new of every program that
// links zelmic_small_objects. The tools build and drop a great many small values per class
// and method (class names, type entries, stack nodes, instructions); the general allocator
// spends a third of corlet's time on them. Objects up to 256 bytes are taken here from free
// lists of sixteen size classes, carved from one reserved address range in pages of one size
// class each; larger ones, and every allocation once the range is used up, go to malloc. The
// programs that link it run on one thread: the lists take no locks.
//
// Left out where the address sanitizer watches the heap and where there is no mmap.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define ZELMIC_HEAP_WATCHED 1
#endif
#endif
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__) && !defined(ZELMIC_HEAP_WATCHED)

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t granule = 16;
constexpr std::size_t classes = 16;  // 16, 32, ..., 256 bytes
constexpr std::size_t largest = granule * classes;
constexpr std::size_t page_bits = 20;  // 1 MB pages, each of one size class
constexpr std::size_t page_size = std::size_t{1} << page_bits;
constexpr std::size_t range_size = std::size_t{1} << 34;  // 16 GB of addresses, touched as used
constexpr std::size_t pages = range_size / page_size;

struct free_block {
    free_block* next;
};

struct pool {
    char* base = nullptr;  // null when the range could not be reserved
    std::size_t next_page = 0;
    free_block* free[classes] = {};
    char* bump[classes] = {};  // the rest of the class's current page
    char* bump_end[classes] = {};
    std::uint8_t page_class[pages];

    pool() {
        void* p = mmap(nullptr, range_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p != MAP_FAILED) base = static_cast<char*>(p);
    }

    bool owns(const void* p) const {
        return base != nullptr && static_cast<const char*>(p) >= base &&
               static_cast<const char*>(p) < base + range_size;
    }

    void* allocate(std::size_t size) {
        const std::size_t c = size == 0 ? 0 : (size - 1) / granule;
        if (free_block* b = free[c]) {
            free[c] = b->next;
            return b;
        }
        const std::size_t block = (c + 1) * granule;
        if (bump[c] + block > bump_end[c]) {
            if (base == nullptr || next_page == pages) return nullptr;
            page_class[next_page] = static_cast<std::uint8_t>(c);
            bump[c] = base + next_page * page_size;
            bump_end[c] = bump[c] + page_size;
            ++next_page;
        }
        void* p = bump[c];
        bump[c] += block;
        return p;
    }

    void release(void* p) {
        const std::size_t c = page_class[static_cast<std::size_t>(static_cast<char*>(p) - base) >> page_bits];
        auto* b = static_cast<free_block*>(p);
        b->next = free[c];
        free[c] = b;
    }
};

// Built on first use (allocations may come before other static objects are built) and never
// destroyed (objects may be freed after main returns).
pool& the_pool() {
    alignas(pool) static unsigned char storage[sizeof(pool)];
    static pool* p = new (storage) pool();
    return *p;
}

void* allocate(std::size_t size) {
    if (size <= largest)
        if (void* p = the_pool().allocate(size)) return p;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void release(void* p) noexcept {
    if (p == nullptr) return;
    pool& s = the_pool();
    if (s.owns(p))
        s.release(p);
    else
        std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

#endif
