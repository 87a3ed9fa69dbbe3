// Work split among threads: every item done once, and an exception in any
// slice reaching the caller only after every slice has ended.
#include "core/split_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace mv {
namespace {

class Split_Work : public ::testing::Test {
 protected:
  void TearDown() override {
    Force_Threads_For_Tests(0);
    Set_Thread_Starter_For_Tests(nullptr);
  }
};

// Thread starters that fail on the third start: as a system out of threads
// does, and as one out of memory does. The first two start real threads.
std::atomic<int> g_starts{0};
template <class Failure>
std::thread Third_Start_Fails(std::function<void()> work) {
  if (++g_starts == 3) throw Failure();
  return std::thread(std::move(work));
}
struct No_Thread : std::system_error {
  No_Thread() : std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)) {}
};

TEST_F(Split_Work, Every_Item_Once_In_Whole_Groups) {
  struct Case {
    std::size_t items;
    unsigned threads;
    std::size_t group;
  } const cases[] = {{0, 1, 1}, {1, 4, 1}, {3, 4, 4}, {10, 3, 1}, {1001, 4, 4}, {4096, 4, 4}, {17, 2, 8}};
  for (const Case& c : cases) {
    std::vector<std::atomic<int>> done(c.items);
    std::vector<std::size_t> starts(c.threads, c.items + 1);
    Split_Range(c.items, c.threads, c.group, [&](unsigned k, std::size_t from, std::size_t to) {
      starts[k] = from;
      for (std::size_t i = from; i < to; ++i) ++done[i];
    });
    for (std::size_t i = 0; i < c.items; ++i) EXPECT_EQ(done[i], 1) << c.items << " items, item " << i;
    for (unsigned k = 0; k < c.threads; ++k) EXPECT_EQ(starts[k] % c.group, 0u) << c.items << " items, slice " << k;
  }
}

// A slice that throws: the caller gets its exception, of its own type, and
// only once every other slice has finished (nothing is left running on the
// caller's data). The caller's own slice throwing is no different.
TEST_F(Split_Work, An_Exception_In_A_Slice_Reaches_The_Caller) {
  for (unsigned thrower : {0u, 2u}) {
    std::vector<std::atomic<bool>> finished(4);
    try {
      Run_Slices(4, [&](unsigned k) {
        if (k == thrower) throw std::runtime_error("theory failed");
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        finished[k] = true;
      });
      ADD_FAILURE() << "no exception reached the caller (slice " << thrower << ")";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "theory failed");
    }
    for (unsigned k = 0; k < 4; ++k) {
      if (k != thrower) {
        EXPECT_TRUE(finished[k]) << "slice " << k << " with slice " << thrower << " throwing";
      }
    }
  }

  // Several throw: one of theirs comes back, and the out-of-memory keeps its type.
  EXPECT_THROW(Run_Slices(3, [](unsigned k) {
                 if (k > 0) throw std::bad_alloc();
               }),
               std::bad_alloc);
  EXPECT_THROW(Split_Range(100, 4, 1,
                           [](unsigned, std::size_t from, std::size_t to) {
                             if (from <= 60 && 60 < to) throw std::out_of_range("item 60");
                           }),
               std::out_of_range);
}

// A helper that cannot be started does not end the program with the other
// helpers still running: the caller does its slice, every slice runs once
// and has ended when the call returns, and only the work's own failure
// reaches the caller.
TEST_F(Split_Work, A_Thread_That_Cannot_Start_Leaves_Its_Slice_To_The_Caller) {
  for (const Thread_Starter starter : {&Third_Start_Fails<No_Thread>, &Third_Start_Fails<std::bad_alloc>}) {
    Set_Thread_Starter_For_Tests(starter);
    g_starts = 0;
    std::vector<std::atomic<int>> runs(6);
    EXPECT_NO_THROW(Run_Slices(6, [&](unsigned k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ++runs[k];
    }));
    for (unsigned k = 0; k < 6; ++k) EXPECT_EQ(runs[k], 1) << "slice " << k;

    g_starts = 0;
    EXPECT_THROW(Run_Slices(6,
                            [](unsigned k) {
                              if (k == 5) throw std::out_of_range("slice 5");
                            }),
                 std::out_of_range);
  }
}

TEST_F(Split_Work, Threads_By_Size_Cores_Or_Test) {
  EXPECT_EQ(Threads_For(0, 100, 4), 1u);
  EXPECT_EQ(Threads_For(99, 100, 4), 1u);
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  EXPECT_EQ(Threads_For(100, 100, 4), std::min(2u, cores));
  EXPECT_EQ(Threads_For(1000000, 100, 4), std::min(4u, cores));
  Force_Threads_For_Tests(3);
  EXPECT_EQ(Threads_For(10, 100, 4), 3u);
  EXPECT_EQ(Threads_For(2, 100, 4), 2u);
  EXPECT_EQ(Threads_For(1000000, 100, 8), 3u);
  Force_Threads_For_Tests(0);
  EXPECT_EQ(Threads_For(10, 100, 4), 1u);
}

}  // namespace
}  // namespace mv
