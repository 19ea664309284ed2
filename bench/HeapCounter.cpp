/*
 * Replaces the global new and delete operators so that each request for memory through new adds
 * one to a shared counter. All the new forms end in CountedAlloc, and the delete forms leave the
 * counter alone, so it only grows. Direct malloc calls are not counted.
 */
#include "HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made by other static constructors before main already
// count. Relaxed order is enough because only the total matters.
std::atomic<std::size_t> g_allocations{0};

void* CountedAlloc(std::size_t size, std::size_t align = 0) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would report as out of memory.
    if (size == 0) size = 1;
    // aligned_alloc gets a size rounded up to a multiple of align: 100 bytes at 64 become 163 / 64
    // * 64 = 128. The default align of 0 goes to malloc.
    return align > alignof(std::max_align_t)
               ? std::aligned_alloc(align, (size + align - 1) / align * align)
               : std::malloc(size);
}

}  // namespace

namespace sg::bench {

std::size_t HeapAllocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace sg::bench

// Every block comes from malloc or aligned_alloc, so every delete form gives it back with free.
void* operator new(std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the plain form, so an array counts once and failure throws there.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = CountedAlloc(size, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return CountedAlloc(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return CountedAlloc(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow deletes run when a constructor throws inside a nothrow new-expression.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
// Size and alignment are ignored, as free needs only the pointer.
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
