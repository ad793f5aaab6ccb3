// SPDX-License-Identifier: MIT
#include "cli/InOrderJobs.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "cli/Options.h"
#include "platform/Processors.h"

namespace trichrome::cli {
namespace {

// Hands out the jobs from both ends of the list: even-numbered workers take the first job
// left, odd-numbered ones the last. A list of sizes mostly grows, and the work of a size
// with it, so that the ends meet where the work is shared evenly and two workers end
// together; the outputs from the front still come as they are done.
class JobsLeft {
 public:
  explicit JobsLeft(std::size_t count) : back_(count) {}

  std::optional<std::size_t> Take(unsigned worker) {
    std::lock_guard lock(mutex_);
    if (front_ == back_) return std::nullopt;
    return worker % 2 ? --back_ : front_++;
  }

 private:
  std::mutex mutex_;
  std::size_t front_ = 0;
  std::size_t back_;
};

// The outputs, put by the workers in any order; the caller takes each as it arrives.
class Arrivals {
 public:
  explicit Arrivals(std::size_t count) : outputs_(count) {}

  void Put(std::size_t index, JobOutput output) {
    {
      std::lock_guard lock(mutex_);
      outputs_[index] = std::move(output);
      arrived_.push_back(index);
    }
    ready_.notify_all();
  }

  // The index of the next output to arrive, waiting for it.
  std::size_t Next() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return taken_ < arrived_.size(); });
    return arrived_[taken_++];
  }

  // An output that Next has returned: no worker touches it again.
  JobOutput& At(std::size_t index) { return *outputs_[index]; }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<std::optional<JobOutput>> outputs_;
  std::vector<std::size_t> arrived_;
  std::size_t taken_ = 0;
};

// Jobs run only in trichrome-convert's batches.
std::string ThrownLine(const std::exception& e) {
  return std::string(kConvertProgram) + ": " + e.what() + "\n";
}

JobOutput RunOne(const std::function<JobOutput(std::size_t, unsigned)>& job, std::size_t index,
                 unsigned worker) {
  try {
    return job(index, worker);
  } catch (const std::exception& e) {
    return {true, {}, ThrownLine(e), {}, {}};
  }
}

// Taken out of the output first: the finish may add to the output that holds it.
void FinishOne(JobOutput& output) {
  if (!output.finish) return;
  const std::function<void(JobOutput&)> finish = std::exchange(output.finish, nullptr);
  try {
    finish(output);
  } catch (const std::exception& e) {
    output.failed = true;
    output.err += ThrownLine(e);
  }
}

}  // namespace

std::size_t RunJobsInOrder(std::size_t count, unsigned threads,
                           const std::function<JobOutput(std::size_t, unsigned)>& job,
                           const std::function<void(const JobOutput&)>& deliver) {
  JobsLeft left(count);
  Arrivals arrivals(count);
  const auto work = [&](unsigned worker) {
    while (const auto index = left.Take(worker)) arrivals.Put(*index, RunOne(job, *index, worker));
  };
  std::vector<std::jthread> workers;
  const auto started = static_cast<unsigned>(std::min<std::size_t>(std::max(threads, 1u), count));
  for (unsigned worker = 0; worker < started; ++worker) workers.emplace_back(work, worker);
  // The calling thread finishes each job as it arrives, waiting on the disk while the
  // workers go on, and delivers them in order.
  std::vector<bool> finished(count, false);
  std::size_t delivered = 0, failed = 0;
  while (delivered < count) {
    const std::size_t index = arrivals.Next();
    FinishOne(arrivals.At(index));
    finished[index] = true;
    for (; delivered < count && finished[delivered]; ++delivered) {
      const JobOutput& output = arrivals.At(delivered);
      if (output.failed) ++failed;
      deliver(output);
    }
  }
  return failed;
}

unsigned BatchThreads(std::size_t count) {
  // The processors this process may use: under taskset or a cpuset, more workers would
  // only take turns, each holding a face and a strike.
  const unsigned processors = AllowedProcessors();
  return static_cast<unsigned>(std::clamp<std::size_t>(count, 1, processors));
}

}  // namespace trichrome::cli
