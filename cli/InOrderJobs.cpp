#include "cli/InOrderJobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace trichrome::cli {
namespace {

// The finished outputs, filled by the workers, read in order by the caller.
class Finished {
 public:
  explicit Finished(std::size_t count) : outputs_(count) {}

  void Put(std::size_t index, JobOutput output) {
    {
      std::lock_guard lock(mutex_);
      outputs_[index] = std::move(output);
    }
    ready_.notify_all();
  }

  JobOutput Take(std::size_t index) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return outputs_[index].has_value(); });
    JobOutput output = std::move(*outputs_[index]);
    outputs_[index].reset();
    return output;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<std::optional<JobOutput>> outputs_;
};

std::string ThrownLine(const std::exception& e) { return std::string("trichrome-convert: ") + e.what() + "\n"; }

JobOutput RunOne(const std::function<JobOutput(std::size_t, unsigned)>& job, std::size_t index,
                 unsigned worker) {
  try {
    return job(index, worker);
  } catch (const std::exception& e) {
    return {true, {}, ThrownLine(e), {}};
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
  Finished finished(count);
  std::atomic<std::size_t> next{0};
  const auto work = [&](unsigned worker) {
    for (std::size_t i = next++; i < count; i = next++) finished.Put(i, RunOne(job, i, worker));
  };
  std::vector<std::jthread> workers;
  const auto started = static_cast<unsigned>(std::min<std::size_t>(std::max(threads, 1u), count));
  // The workers, started here, do every job; the calling thread finishes and delivers them,
  // waiting on the disk while the workers convert.
  for (unsigned worker = 0; worker < started; ++worker) workers.emplace_back(work, worker);
  std::size_t failed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    JobOutput output = finished.Take(i);
    FinishOne(output);
    if (output.failed) ++failed;
    deliver(output);
  }
  return failed;
}

unsigned BatchThreads(std::size_t count) {
  const unsigned processors = std::max(std::thread::hardware_concurrency(), 1u);
  return static_cast<unsigned>(std::clamp<std::size_t>(count, 1, processors));
}

}  // namespace trichrome::cli
