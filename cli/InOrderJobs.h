// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace trichrome::cli {

// What one job of a batch has to say, kept until its turn to be printed comes.
struct JobOutput {
  bool failed = false;
  std::string out;  // for stdout
  std::string err;  // for stderr
  // The part of the job that waits on the disk, when the job leaves it for later: run on
  // the delivering thread as soon as the job is done, so that the workers go on with the
  // next jobs meanwhile. It may add to the output and fail it.
  std::function<void(JobOutput&)> finish;
  std::string saved;  // the database put in place, as its summary names it; empty: none
};

// Runs job(0, worker) .. job(count - 1, worker) on up to `threads` threads at once (at
// least one), `worker` numbering the thread that runs the job from 0, so that a job can
// keep what belongs to one thread (a font face) in a slot of its own; hands each output to
// `deliver` on the calling thread in index order, each as soon as it and every job before
// it have finished. The calling thread runs each finish as soon as its job is done. Jobs
// are taken from both ends of the list, the first left by even-numbered workers and the
// last left by odd-numbered ones, so that sizes asked in growing order keep two workers
// busy to the end. A job or a finish that throws counts as failed with the exception's
// text as its error line; the other jobs go on. Returns the number that failed.
std::size_t RunJobsInOrder(std::size_t count, unsigned threads,
                           const std::function<JobOutput(std::size_t index, unsigned worker)>& job,
                           const std::function<void(const JobOutput&)>& deliver);

// How many jobs a batch runs at once: the processors the process may run on (its affinity
// mask), at most `count`, at least 1.
unsigned BatchThreads(std::size_t count);

}  // namespace trichrome::cli
