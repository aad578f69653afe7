/*
 * Posts jobs to a queue from one thread or several and checks what Drain runs, in which order, and
 * how many it counts. Jobs run on the thread that calls Drain, so they can write to plain vectors
 * without a lock.
 */
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

TEST(MainThreadQueueTest, DrainRunsWhatWasPostedBeforeItInOrder) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([&] {
        ran.push_back(2);
        // Posted while Drain is running. It has to wait for the next call, or a job that keeps
        // posting would hold Drain up without end.
        queue.Post([&] { ran.push_back(4); });
    });
    queue.Post([&] { ran.push_back(3); });
    EXPECT_EQ(queue.Pending(), 3u);

    EXPECT_EQ(queue.Drain(), 3);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Pending(), 1u) << "posted by a job: waits for the next drain";

    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(queue.Drain(), 0);
}

TEST(MainThreadQueueTest, PostsFromManyThreadsKeepEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    MainThreadQueue queue;
    // One list per posting thread, because only the order within a thread is promised, not the
    // order between threads.
    std::vector<std::vector<int>> seen(kThreads);  // written by jobs, on this thread only

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.Post([&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    // Drain while they post, as frames would.
    int ran = 0;
    // Ends once 4 * 500 = 2000 jobs have run, by which time every thread has made its last post.
    while (ran < kThreads * kPerThread) {
        ran += queue.Drain();
    }
    for (auto& poster : posters) {
        poster.join();
    }

    EXPECT_EQ(ran, kThreads * kPerThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) {
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

TEST(MainThreadQueueTest, BadJobsAreReportedAndTheRestStillRun) {
    LogCapture log;
    MainThreadQueue queue;
    std::vector<int> ran;

    // An empty job is turned away at Post and never counts as pending.
    queue.Post({});
    EXPECT_EQ(queue.Pending(), 0u);
    EXPECT_TRUE(log.Contains("empty job"));

    queue.Post([&] { ran.push_back(1); });
    queue.Post([] { throw std::runtime_error("no store page"); });
    queue.Post([&] { ran.push_back(3); });
    // The job that throws is counted too, though only two of the three left a value.
    EXPECT_EQ(queue.Drain(), 3);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains("no store page"));
}

}  // namespace
}  // namespace engine
