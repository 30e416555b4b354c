#pragma once
// Bullet's memory through the C library's aligned allocation. Bullet's own aligned allocator pads
// every block by its alignment and a pointer (some 24 bytes a block on top of malloc's own); the
// C library already returns 16-byte aligned blocks, so Bullet's usual alignment costs nothing.
// Installed before main, so no block is ever freed by a different allocator than made it.
namespace engine {

class BulletAllocator {
 public:
  // True once installed (it is, before main runs; calling it keeps this file linked in).
  static bool Installed();
};

}  // namespace engine
