#include "app/BackgroundConversion.h"

#include <utility>

#include "app/MessageChain.h"

namespace trichrome {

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
  thread_.join();
}

std::uint64_t BackgroundConversion::Start(std::vector<ConversionRequest> requests) {
  Job job;
  job.ticket = ++lastTicket_;
  job.cancel = std::make_shared<std::atomic<bool>>(false);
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
  if (Busy() != wasBusy) emit busyChanged(Busy());
}

void BackgroundConversion::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || waiting_; });
      if (stop_) return;
      job = std::move(*waiting_);
      waiting_.reset();
      running_ = job.cancel;
    }
    auto outcome = std::make_shared<ConversionOutcome>(Convert(job));
    {
      const std::lock_guard lock(mutex_);
      running_.reset();
    }
    if (*job.cancel) continue;
    // Queued to the window's thread; dropped there if a newer job was started meanwhile,
    // and by Qt if the converter is gone.
    QMetaObject::invokeMethod(this, [this, outcome] { Deliver(*outcome); }, Qt::QueuedConnection);
  }
}

ConversionOutcome BackgroundConversion::Convert(Job& job) {
  ConversionOutcome outcome;
  outcome.ticket = job.ticket;
  // This thread's messages, kept for the window to word.
  MessageChain chain;
  try {
    for (ConversionRequest& request : job.requests) {
      // The face that the job's first conversion opened serves the rest.
      if (!request.face && !outcome.conversions.empty()) request.face = outcome.conversions.back().face;
      outcome.conversions.push_back(ConvertFont(request));
    }
  } catch (const ConversionCancelled&) {
    outcome.conversions.clear();
  } catch (...) {
    outcome.conversions.clear();
    outcome.failure = std::current_exception();
  }
  outcome.messages = chain.Take();
  return outcome;
}

void BackgroundConversion::Deliver(ConversionOutcome& outcome) {
  if (outcome.ticket != wanted_) return;
  SetBusy(0);
  report_(outcome);
}

}  // namespace trichrome
