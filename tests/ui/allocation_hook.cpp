#include "allocation_hook.h"

#include <cstdlib>
#include <new>
#include <thread>

namespace {

struct Hook {
  bool armed = false;
  long failAt = 0;
  long count = 0;
  bool failed = false;
  std::thread::id thread;
};

Hook hook;

bool FailsNow() {
  if (!hook.armed || std::this_thread::get_id() != hook.thread || ++hook.count != hook.failAt) {
    return false;
  }
  hook.armed = false;
  hook.failed = true;
  return true;
}

}  // namespace

namespace uitest {

void ArmAllocationFailure(long n) {
  hook.thread = std::this_thread::get_id();
  hook.failAt = n;
  hook.count = 0;
  hook.failed = false;
  hook.armed = true;
}

void DisarmAllocationFailure() { hook.armed = false; }

bool AllocationFailed() { return hook.failed; }

long AllocationsCounted() { return hook.count; }

}  // namespace uitest

// Every form is replaced, so that each allocation pairs with its own release also where a
// sanitizer or another library brings forms of its own (AddressSanitizer replaces all of them,
// and would pair its nothrow new with this delete).
void* operator new(std::size_t size) {
  if (FailsNow()) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
  return operator new(size, nothrow);
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
