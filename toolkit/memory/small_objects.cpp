// An allocator of small objects that replaces the global operator new of every program that
// links zelmic_small_objects. The tools build and drop a great many small values per class
// and method (class names, type entries, stack nodes, instructions); the general allocator
// spends a third of corlet's time on them. Objects up to 256 bytes are taken here from free
// lists of sixteen size classes, carved from one reserved address range in pages of one size
// class each; larger ones, and every allocation once the range is used up, go to malloc.
// Every thread has free lists and pages of its own, so the lists take no locks: only taking
// a fresh page from the range is shared (one atomic step). A block freed on another thread
// than the one that took it joins the freeing thread's list; the lists of a thread that ends
// are not reused (the programs' threads live as long as their work).
//
// Left out where a sanitizer watches the heap (the thread sanitizer follows memory from one
// thread to another through the general allocator) and where there is no mmap.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define ZELMIC_HEAP_WATCHED 1
#endif
#endif
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && \
    !defined(ZELMIC_HEAP_WATCHED)

#include <sys/mman.h>

#include <atomic>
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

// The address range and the size class of each of its pages, shared by every thread. A page's
// class is written before any block of it is handed out, so a thread freeing such a block
// (handed over to it by the program's own synchronisation) reads the class written.
struct page_range {
    char* base = nullptr;  // null when the range could not be reserved
    std::atomic<std::size_t> next_page{0};
    std::uint8_t page_class[pages];

    page_range() {
        void* p = mmap(nullptr, range_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p != MAP_FAILED) base = static_cast<char*>(p);
    }

    bool owns(const void* p) const {
        return base != nullptr && static_cast<const char*>(p) >= base &&
               static_cast<const char*>(p) < base + range_size;
    }
};

// Built on first use (allocations may come before other static objects are built) and never
// destroyed (objects may be freed after main returns).
page_range& the_range() {
    alignas(page_range) static unsigned char storage[sizeof(page_range)];
    static page_range* r = new (storage) page_range();
    return *r;
}

// One thread's free lists and the rest of its current page of each class. Zero at the start
// of every thread, and built without code (no allocation while a thread starts).
struct thread_lists {
    free_block* free[classes];
    char* bump[classes];  // the rest of the class's current page
    char* bump_end[classes];
};
thread_local thread_lists lists;

void* allocate_small(std::size_t size) {
    const std::size_t c = size == 0 ? 0 : (size - 1) / granule;
    thread_lists& l = lists;
    if (free_block* b = l.free[c]) {
        l.free[c] = b->next;
        return b;
    }
    const std::size_t block = (c + 1) * granule;
    if (l.bump[c] == nullptr || block > static_cast<std::size_t>(l.bump_end[c] - l.bump[c])) {
        page_range& r = the_range();
        if (r.base == nullptr) return nullptr;
        const std::size_t page = r.next_page.fetch_add(1, std::memory_order_relaxed);
        if (page >= pages) return nullptr;
        r.page_class[page] = static_cast<std::uint8_t>(c);
        l.bump[c] = r.base + page * page_size;
        l.bump_end[c] = l.bump[c] + page_size;
    }
    void* p = l.bump[c];
    l.bump[c] += block;
    return p;
}

void release_small(page_range& r, void* p) {
    const std::size_t c = r.page_class[static_cast<std::size_t>(static_cast<char*>(p) - r.base) >> page_bits];
    auto* b = static_cast<free_block*>(p);
    thread_lists& l = lists;
    b->next = l.free[c];
    l.free[c] = b;
}

void* allocate(std::size_t size) {
    if (size <= largest)
        if (void* p = allocate_small(size)) return p;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void release(void* p) noexcept {
    if (p == nullptr) return;
    page_range& r = the_range();
    if (r.owns(p))
        release_small(r, p);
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
