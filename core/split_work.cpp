#include "core/split_work.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace mv {

namespace {

std::atomic<unsigned> g_forced_threads{0};
std::atomic<Thread_Starter> g_thread_starter{nullptr};

std::thread Start_Thread(std::function<void()> work) {
  if (const Thread_Starter starter = g_thread_starter.load(std::memory_order_relaxed)) return starter(std::move(work));
  return std::thread(std::move(work));
}

}  // namespace

void Run_Slices(unsigned slices, const std::function<void(unsigned)>& slice) {
  std::mutex first_lock;
  std::exception_ptr first;
  auto guarded = [&](unsigned k) {
    try {
      slice(k);
    } catch (...) {
      const std::lock_guard<std::mutex> hold(first_lock);
      if (!first) first = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(slices);
  } catch (const std::bad_alloc&) {
    // Each start below then finds its own room, or runs here.
  }
  for (unsigned k = 1; k < slices; ++k) {
    // Whatever stops a thread from starting (system_error, bad_alloc) must
    // not leave this call while other helpers still run on the caller's
    // data: that slice is done here instead, and only the work's own
    // failure reaches the caller.
    std::thread helper;
    bool started = false;
    try {
      helper = Start_Thread([&guarded, k] { guarded(k); });
      started = true;
    } catch (...) {
    }
    if (!started) {
      guarded(k);
      continue;
    }
    try {
      helpers.push_back(std::move(helper));
    } catch (const std::bad_alloc&) {
      helper.join();
    }
  }
  if (slices > 0) guarded(0);
  for (std::thread& h : helpers) h.join();
  if (first) std::rethrow_exception(first);
}

unsigned Threads_For(std::size_t items, std::size_t items_per_thread, unsigned max_threads) {
  const unsigned forced = g_forced_threads.load(std::memory_order_relaxed);
  if (forced > 0) return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(forced, items)));
  unsigned threads = std::min(max_threads, std::max(1u, std::thread::hardware_concurrency()));
  const std::size_t wanted = items / std::max<std::size_t>(items_per_thread, 1) + 1;
  return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(threads, wanted)));
}

void Split_Range(std::size_t items, unsigned threads, std::size_t group,
                 const std::function<void(unsigned, std::size_t, std::size_t)>& part) {
  threads = std::max(threads, 1u);
  group = std::max<std::size_t>(group, 1);
  const std::size_t slice = items / threads / group * group;
  Run_Slices(threads, [&](unsigned k) {
    const std::size_t from = k * slice;
    const std::size_t to = k + 1 == threads ? items : from + slice;
    part(k, from, to);
  });
}

void Force_Threads_For_Tests(unsigned threads) { g_forced_threads.store(threads, std::memory_order_relaxed); }

void Set_Thread_Starter_For_Tests(Thread_Starter starter) {
  g_thread_starter.store(starter, std::memory_order_relaxed);
}

}  // namespace mv
