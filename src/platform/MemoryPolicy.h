#pragma once
// How the C library's allocator hands memory back to the system. By default
// glibc raises the size from which a block is mapped from the system of its
// own each time such a block is freed (up to 32 MiB): after the first
// backdrop-sized picture or document buffer has gone, the next ones come
// from the heap, where they stay resident once freed, between blocks that
// live on (a drawing of 100,000 elements kept some 40 MB so after a few
// drags). With the size fixed, every block from kOwnMappingBytes up (the
// pictures of a drag, a document's bytes, a redraw's large lists) goes back
// to the system when freed, and the heap keeps no more than the small blocks
// it holds.
#include <cstddef>

namespace MemoryPolicy {
inline constexpr std::size_t kOwnMappingBytes = std::size_t{4} << 20;
// Sets the allocator up so (once, at start-up, before the drawing is read);
// false where the allocator is not glibc's or refused it.
bool Apply();
// Gives the free memory within the heap back to the system (what a redraw
// of everything or a drag freed between blocks that live on, which the
// heap cannot hand back by itself); false where the allocator has no such
// call. It walks the heap's free blocks: a few milliseconds, for a quiet
// moment.
bool GiveBackFree();
}  // namespace MemoryPolicy
