#pragma once

// The allocation hook of a test program: allocation_hook.cpp replaces the global operator new
// with one that can be told to fail one allocation, so a test can run a road with each of its
// allocations failing in turn. Link it only into a program of its own.

namespace uitest {

// Makes the allocation numbered `n` (from 1) that this thread makes from now on throw
// std::bad_alloc, once; the allocations of other threads are not counted.
void ArmAllocationFailure(long n);
// Stops counting; nothing fails any more.
void DisarmAllocationFailure();
// True when the allocation last armed for has failed.
bool AllocationFailed();
// How many allocations this thread has made since the last ArmAllocationFailure, while armed.
long AllocationsCounted();

}  // namespace uitest
