// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sched.h>

#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cli/InOrderJobs.h"

namespace trichrome::cli {
namespace {

// Each job waits for the one after it, so they finish last to first; the outputs still
// come out first to last, each after its finish has run on the delivering thread, and a
// job or a finish that fails or throws stops none of the others.
TEST(InOrderJobs, DeliversInTheOrderAskedWhateverOrderTheyFinishIn) {
  constexpr std::size_t kJobs = 6;
  const std::thread::id delivering = std::this_thread::get_id();
  std::vector<std::unique_ptr<std::latch>> done;
  for (std::size_t i = 0; i < kJobs; ++i) done.push_back(std::make_unique<std::latch>(1));
  const auto job = [&](std::size_t i, unsigned) -> JobOutput {
    if (i + 1 < kJobs) done[i + 1]->wait();
    done[i]->count_down();
    if (i == 2) return {true, "", "two failed\n", {}, {}};
    if (i == 4) throw std::runtime_error("four threw");
    JobOutput output{false, std::to_string(i) + "\n", "", {}, {}};
    if (i == 1) {
      output.finish = [&](JobOutput& o) {
        o.out += delivering == std::this_thread::get_id() ? "finished\n" : "finished on a worker\n";
      };
    }
    if (i == 3) output.finish = [](JobOutput&) { throw std::runtime_error("three's finish threw"); };
    return output;
  };
  std::string out, err;
  const std::size_t failed = RunJobsInOrder(kJobs, kJobs, job, [&](const JobOutput& o) {
    EXPECT_FALSE(o.finish);
    out += o.out, err += o.err;
  });

  EXPECT_EQ(failed, 3u);
  EXPECT_EQ(out, "0\n1\nfinished\n3\n5\n");
  EXPECT_EQ(err, "two failed\ntrichrome-convert: three's finish threw\ntrichrome-convert: four threw\n");
}

TEST(InOrderJobs, RunsEveryJobOnceOnFewerThreads) {
  std::vector<int> runs(40, 0);
  std::vector<unsigned> workers(40, 9);
  std::string order;
  RunJobsInOrder(
      runs.size(), 2,
      [&](std::size_t i, unsigned worker) {
        ++runs[i];
        workers[i] = worker;
        return JobOutput{false, std::to_string(i) + ",", "", {}, {}};
      },
      [&](const JobOutput& o) { order += o.out; });
  EXPECT_EQ(runs, std::vector<int>(40, 1));
  for (unsigned worker : workers) EXPECT_LT(worker, 2u);
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += std::to_string(i) + ",";
  EXPECT_EQ(order, expected);
  EXPECT_EQ(RunJobsInOrder(0, 2, [](std::size_t, unsigned) { return JobOutput{}; }, [](const JobOutput&) {}), 0u);
}

// Under an affinity mask of two processors (taskset -c 0,1) a batch starts two workers, not
// one per processor of the machine.
TEST(BatchThreads, CountsTheProcessorsThisProcessMayUse) {
  cpu_set_t saved;
  ASSERT_EQ(::sched_getaffinity(0, sizeof saved, &saved), 0);
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE && allowed.size() < 2; ++cpu) {
    if (CPU_ISSET(cpu, &saved)) allowed.push_back(cpu);
  }
  if (allowed.size() < 2) GTEST_SKIP() << "this process may run on one processor only";
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu : allowed) CPU_SET(cpu, &two);
  ASSERT_EQ(::sched_setaffinity(0, sizeof two, &two), 0);
  const unsigned threads = BatchThreads(11), one = BatchThreads(1);
  ASSERT_EQ(::sched_setaffinity(0, sizeof saved, &saved), 0);
  EXPECT_EQ(threads, 2u);
  EXPECT_EQ(one, 1u);
  EXPECT_EQ(BatchThreads(1000), static_cast<unsigned>(CPU_COUNT(&saved)));
}

}  // namespace
}  // namespace trichrome::cli
