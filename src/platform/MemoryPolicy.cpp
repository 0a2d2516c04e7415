#include "platform/MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// A sanitizer brings an allocator of its own, which takes no such setting.
#if defined(__SANITIZE_ADDRESS__)
#define QUILLORA_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLORA_OWN_ALLOCATOR 1
#endif
#endif

bool MemoryPolicy::Apply() {
#if defined(__GLIBC__) && !defined(QUILLORA_OWN_ALLOCATOR)
  // Fixing the mapping size also fixes the size of free memory at the top
  // of the heap that is given back (glibc's default, 128 KiB): neither
  // follows the largest block freed any more.
  return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes)) == 1;
#else
  return false;
#endif
}

bool MemoryPolicy::GiveBackFree() {
#if defined(__GLIBC__) && !defined(QUILLORA_OWN_ALLOCATOR)
  malloc_trim(0);
  return true;
#else
  return false;
#endif
}
