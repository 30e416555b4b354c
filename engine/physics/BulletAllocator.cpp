#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace engine {

namespace {

void* Allocate(std::size_t size, int alignment) {
  // malloc's blocks already have the alignment Bullet asks for almost always (16 bytes).
  if (alignment <= static_cast<int>(alignof(std::max_align_t))) return std::malloc(size);
  const std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void Free(void* block) { std::free(block); }

struct Installer {
  Installer() { btAlignedAllocSetCustomAligned(&Allocate, &Free); }
  bool installed = true;
};

// Before main and before any Bullet object exists: a block must be freed by the allocator that
// made it.
__attribute__((init_priority(101))) const Installer kInstaller;

}  // namespace

bool BulletAllocator::Installed() { return kInstaller.installed; }

}  // namespace engine
