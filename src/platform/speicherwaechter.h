#pragma once
// What our own allocators (the item slabs, the shared text blocks) tell
// AddressSanitizer: bytes not handed out are poisoned, so a use after free
// or a read past what was handed out is reported as on malloc's heap.
// Without the sanitizer every call compiles to nothing.
//
// ASan keeps one shadow byte for each 8 bytes: a region poisoned must start
// on an 8-byte boundary to be poisoned whole, and a region unpoisoned from
// such a boundary keeps its exact end.

#include <sanitizer/asan_interface.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define RAZU_ASAN 1
#endif

inline constexpr std::size_t AsanKoernung = 8;

inline void AsanSperren(const void* p, std::size_t n) noexcept
{
    ASAN_POISON_MEMORY_REGION(p, n);
}

inline void AsanFreigeben(const void* p, std::size_t n) noexcept
{
    ASAN_UNPOISON_MEMORY_REGION(p, n);
}

// Memory mapped by the program itself is not on the leak checker's heap: it
// must be told to look there for pointers into the heap, or what only the
// region points to counts as leaked.
inline void LsanDurchsuchen([[maybe_unused]] const void* p, [[maybe_unused]] std::size_t n) noexcept
{
#ifdef RAZU_ASAN
    __lsan_register_root_region(p, n);
#endif
}
