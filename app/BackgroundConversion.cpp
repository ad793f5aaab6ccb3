// SPDX-License-Identifier: MIT
#include "app/BackgroundConversion.h"

#include <utility>


namespace trichrome {

// Moves font conversion off the caller's thread. Start puts a job in a one-place slot, the loop in
// Run takes it, Convert does the work, and Post queues each outcome to Deliver, which passes it to
// the report callback. The mutex guards the slot, the running job's cancel flag and the stop flag;
// the tickets are not touched by the worker. A replaced job is dropped twice over: its flag stops
// the work, and its stale ticket makes Deliver discard an outcome already queued.
BackgroundConversion::BackgroundConversion(Report report, QObject* parent)
    : QObject(parent), report_(std::move(report)), thread_([this] { Run(); }) {}

BackgroundConversion::~BackgroundConversion() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
    waiting_.reset();
    if (running_) *running_ = true;
  }
  wake_.notify_one();
  // Joined with the mutex released, because Run needs it to see stop_ or to clear running_.
  thread_.join();
}

std::uint64_t BackgroundConversion::Start(std::vector<ConversionRequest> requests) {
  Job job;
  job.ticket = ++lastTicket_;
  job.cancel = std::make_shared<std::atomic<bool>>(false);
  // The requests hold a bare pointer; the job's shared_ptr keeps the flag alive while they are
  // used.
  for (ConversionRequest& request : requests) request.cancel = job.cancel.get();
  job.requests = std::move(requests);
  {
    const std::lock_guard lock(mutex_);
    // What runs is out of date now: it stops before its next glyph.
    if (running_) *running_ = true;
    waiting_ = std::move(job);
  }
  wake_.notify_one();
  SetBusy(lastTicket_);
  return lastTicket_;
}

void BackgroundConversion::Cancel() {
  // No outcome of a job started before is the newest any more.
  ++lastTicket_;
  {
    const std::lock_guard lock(mutex_);
    waiting_.reset();
    if (running_) *running_ = true;
  }
  SetBusy(0);
}

void BackgroundConversion::SetBusy(std::uint64_t wanted) {
  const bool wasBusy = Busy();
  wanted_ = wanted;
  // Signals only a change between idle and busy: replacing ticket 3 by 4 emits nothing.
  if (Busy() != wasBusy) emit busyChanged(Busy());
}

void BackgroundConversion::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      // The condition is tested under the lock, so a job stored before the wait begins is not
      // missed.
      wake_.wait(lock, [this] { return stop_ || waiting_; });
      if (stop_) return;
      job = std::move(*waiting_);
      waiting_.reset();
      running_ = job.cancel;
    }
    Convert(job);
    const std::lock_guard lock(mutex_);
    running_.reset();
  }
}

void BackgroundConversion::Post(const Job& job, ConversionOutcome outcome) {
  if (*job.cancel) return;
  // Queued to the window's thread; dropped there if a newer job was started meanwhile,
  // and by Qt if the converter is gone.
  auto posted = std::make_shared<ConversionOutcome>(std::move(outcome));
  QMetaObject::invokeMethod(this, [this, posted] { Deliver(*posted); }, Qt::QueuedConnection);
}

void BackgroundConversion::Convert(Job& job) {
  ConversionOutcome converted;
  converted.ticket = job.ticket;
  // The conversions' warnings, kept for the window to word with the outcome.
  std::vector<std::string> warnings;
  std::vector<Conversion> kept;  // what is scored once the conversions are reported
  try {
    for (ConversionRequest& request : job.requests) {
      // The face that the job's first conversion opened serves the rest.
      if (!request.face && !converted.conversions.empty()) request.face = converted.conversions.back().face;
      ConversionRequest unscored = request;
      unscored.score = false;
      converted.conversions.push_back(ConvertFont(unscored));
      const std::vector<std::string>& said = converted.conversions.back().warnings;
      warnings.insert(warnings.end(), said.begin(), said.end());
      if (request.score) {
        const Conversion& done = converted.conversions.back();
        // Posting moves the conversions away, so scoring needs its own copy, record included.
        Conversion copy;
        copy.font = done.font;
        copy.face = done.face;
        copy.record = std::make_unique<FontRecord>(*done.record);
        copy.strike = done.strike;
        kept.push_back(std::move(copy));
      }
    }
  } catch (const ConversionCancelled&) {
    return;
  } catch (...) {
    converted.conversions.clear();
    converted.failure = std::current_exception();
  }
  converted.messages = std::move(warnings);
  if (converted.failure || kept.empty()) {
    Post(job, std::move(converted));
    return;
  }
  converted.scored = false;
  Post(job, std::move(converted));
  ConversionOutcome scores;
  scores.ticket = job.ticket;
  // Counts only the scored requests: if the first and third of three ask for a score, they use
  // kept[0] and kept[1], while the lists still get three entries.
  std::size_t next = 0;
  try {
    for (const ConversionRequest& request : job.requests) {
      if (!request.score) {
        scores.scores.emplace_back();
        scores.texts.emplace_back();
        continue;
      }
      if (*job.cancel) return;
      const Conversion& scored = kept[next++];
      ConversionScores both = ScoreBoth(scored, request.panel, request.rendering, &scores.messages);
      scores.scores.push_back(std::move(both.glyphs));
      scores.texts.push_back(std::move(both.text));
    }
  } catch (...) {
    scores.scores.clear();
    scores.texts.clear();
    scores.failure = std::current_exception();
  }
  Post(job, std::move(scores));
}

void BackgroundConversion::Deliver(ConversionOutcome& outcome) {
  if (outcome.ticket != wanted_) return;
  // Cleared before the callback, so that a Start made inside it keeps its own ticket. A report
  // with `scored` false leaves the job awaited.
  if (outcome.scored) SetBusy(0);
  report_(outcome);
}

}  // namespace trichrome
