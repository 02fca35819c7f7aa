#pragma once
// What the memory tests read of the C library's heap, and whether they can:
// under an address sanitizer, GCC's or clang's, the sanitizer owns the
// allocator and the heap's figures say nothing of the program.
#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VELTRANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTRANE_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef VELTRANE_ADDRESS_SANITIZER
#define VELTRANE_ADDRESS_SANITIZER 0
#endif

inline constexpr bool kAddressSanitizer = VELTRANE_ADDRESS_SANITIZER;

/// Bytes the C library's allocator has handed out and not taken back: small
/// blocks and mapped ones.
inline std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}
