// Work shared among a few threads: one way for every loop that splits.
//
// A slice runs on a thread of its own (slice 0 on the calling thread); when
// no thread is to be had, the calling thread runs that slice itself. The
// call returns only when every slice has ended, so nothing a slice touches
// is left in use. An exception thrown in any slice (a failing theory,
// bad_alloc) is thrown again in the calling thread, the first one caught;
// the other slices run to their end, and what they wrote stands. A thread
// that cannot be started (no resources, no memory for it) is no error: the
// calling thread does that slice.
#pragma once

#include <cstddef>
#include <functional>
#include <thread>

namespace mv {

// slice(0) .. slice(slices - 1), at once.
void Run_Slices(unsigned slices, const std::function<void(unsigned)>& slice);

// How many threads a loop of `items` takes: one for every `items_per_thread`
// begun, but no more than `max_threads` nor the processor's cores.
unsigned Threads_For(std::size_t items, std::size_t items_per_thread, unsigned max_threads);

// Items 0 .. items - 1 in `threads` slices of whole groups of `group` items,
// the last slice taking what is left: part(k, from, to) for slice k holds
// items from .. to - 1. A slice may be empty.
void Split_Range(std::size_t items, unsigned threads, std::size_t group,
                 const std::function<void(unsigned, std::size_t, std::size_t)>& part);

// For tests: every loop that splits takes exactly this many threads (as
// many as it has items, at most), whatever its size and the processor; 0
// gives the choice back to the loops.
void Force_Threads_For_Tests(unsigned threads);

// For tests: helper threads are started by `starter` instead of by
// std::thread itself, so a test can make a start fail; nullptr restores it.
using Thread_Starter = std::thread (*)(std::function<void()> work);
void Set_Thread_Starter_For_Tests(Thread_Starter starter);

}  // namespace mv
