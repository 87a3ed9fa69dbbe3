#include "core/split_work.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace mv {

namespace {

std::atomic<unsigned> g_forced_threads{0};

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
  helpers.reserve(slices);
  for (unsigned k = 1; k < slices; ++k) {
    try {
      helpers.emplace_back(guarded, k);
    } catch (const std::system_error&) {
      guarded(k);  // no thread to be had: this one does that slice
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

}  // namespace mv
