/*
 * Checks the queue that carries callbacks to the main thread: Post may be called from any thread,
 * while tasks run in posting order inside Drain on the main thread. Drain returns the number of
 * tasks it ran and PendingCount tells what still waits, and the tests use both to show that
 * nothing is lost or run twice. Draining on a wrong thread and tasks that throw are reported in
 * the log, without disturbing the remaining tasks.
 */
#include "platform/services/main_thread_queue.h"

#include "support/captured_log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(MainThreadQueueTest, RunsPostedTasksInOrderOnlyWhenDrained) {
    MainThreadQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) queue.Post([&ran, i] { ran.push_back(i); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.PendingCount(), 5u);

    EXPECT_EQ(queue.Drain(), 5u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(ran.size(), 5u);
}

TEST(MainThreadQueueTest, TasksPostedWhileDrainingWaitForTheNextDrain) {
    MainThreadQueue queue;
    int generations = 0;
    // Re-posts itself forever: each drain must run it exactly once and still return.
    std::function<void()> again = [&] {
        ++generations;
        // Posting from inside a task must neither block nor extend the running drain, which
        // handles only what was waiting when it began. So each of the three drains returns 1, and
        // one task is left over at the end.
        queue.Post(again);
    };
    queue.Post(again);
    for (int drain = 1; drain <= 3; ++drain) {
        EXPECT_EQ(queue.Drain(), 1u);
        EXPECT_EQ(generations, drain);
    }
    EXPECT_EQ(queue.PendingCount(), 1u);
}

TEST(MainThreadQueueTest, PostsFromManyThreadsAllRunOnceOnTheDrainingThreadInPerThreadOrder) {
    constexpr int kThreads = 4;
    constexpr int kPostsPerThread = 5000;
    MainThreadQueue queue;
    const std::thread::id mainThread = std::this_thread::get_id();

    // Touched only by tasks; a task running on a producer thread would race here (and fail below).
    std::vector<std::vector<int>> seen(kThreads);
    // A plain int and plain vectors are enough, because tasks run on the draining thread alone;
    // only the producers' counter has to be atomic.
    int offMainThread = 0;
    std::atomic<int> producersDone{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, since the loop variable changes while the thread runs; the inner
        // lambda copies t and i for the same reason.
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPostsPerThread; ++i) {
                queue.Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    seen[t].push_back(i);
                });
            }
            // Counted after the last post, so once the loop below sees all four producers done,
            // everything has been posted.
            producersDone.fetch_add(1);
        });
    }
    // Drain while the producers are still posting, as the frame would.
    size_t ran = 0;
    while (producersDone.load() < kThreads) ran += queue.Drain();
    for (auto& p : producers) p.join();
    // Picks up tasks that were posted after the loop's last Drain but before its last check. The
    // total must then be 4 * 5000 = 20000.
    ran += queue.Drain();

    EXPECT_EQ(ran, size_t(kThreads) * kPostsPerThread);
    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(kPostsPerThread)) << "producer " << t;
        for (int i = 0; i < kPostsPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "producer " << t;
    }
}

TEST(MainThreadQueueTest, DrainOffTheMainThreadRunsNothingAndSaysSo) {
    testing::CapturedLog log;
    MainThreadQueue queue;
    bool ran = false;
    queue.Post([&] { ran = true; });

    // Starts at a value Drain would not return here, so the 0 below must come from the call.
    size_t ranElsewhere = 99;
    std::thread([&] { ranElsewhere = queue.Drain(); }).join();
    EXPECT_EQ(ranElsewhere, 0u);
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // The refused drain left the task in the queue, and the right thread can still run it.
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_TRUE(ran);
}

TEST(MainThreadQueueTest, AThrowingTaskIsReportedAndTheRestStillRun) {
    testing::CapturedLog log;
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([] { throw std::runtime_error("bad reward table"); });
    // Throws something that is not a std::exception, so a handler for that type alone would not be
    // enough.
    queue.Post([] { throw 42; });
    queue.Post([&] { ran.push_back(2); });

    EXPECT_NO_THROW(queue.Drain());
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("bad reward table"));
}

TEST(MainThreadQueueTest, EmptyTasksAreIgnored) {
    MainThreadQueue queue;
    // Calling an empty std::function throws, so an empty task is turned away on Post and never
    // counted.
    queue.Post({});
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_EQ(queue.Drain(), 0u);
}

}  // namespace
}  // namespace platform
