#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "support/server_process.h"

namespace engine {
namespace {

// Through a pointer the compiler cannot see through, so that it keeps every block.
void* (*volatile allocate)(size_t) = std::malloc;
void (*volatile release)(void*) = std::free;

size_t FreeBytesInPools() { return mallinfo2().fordblks; }

// As a match's pictures do: one large picture freed, then others loaded among small things that
// stay, and freed in their turn.
TEST(Memory, FreedPicturesGiveTheirPagesBackAtOnce) {
  if (!soccer::test::kIsMemoryTelling)
    GTEST_SKIP() << "the address sanitizer has an allocator of its own";
  constexpr size_t kPicture = 1 << 20;
  release(allocate(16 * kPicture));
  std::vector<void*> pictures, small_things;
  for (int i = 0; i < 32; ++i) {
    pictures.push_back(allocate(kPicture));
    std::memset(pictures.back(), 1, kPicture);
    small_things.push_back(allocate(64));
  }
  const size_t before = FreeBytesInPools();
  for (void* picture : pictures) release(picture);
  EXPECT_LT(FreeBytesInPools(), before + 4 * kPicture)
      << "the freed pictures are kept by the allocator";
  for (void* thing : small_things) release(thing);
}

}  // namespace
}  // namespace engine
