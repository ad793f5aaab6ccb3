// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "convert/Conversion.h"

namespace trichrome {

// What one job of the background converter came to. A job whose requests ask for the score
// reports twice: its conversions as soon as they are done (`scored` false), then their
// scores (`scored` true, no conversions), since scoring takes longer than converting.
struct ConversionOutcome {
  std::uint64_t ticket = 0;
  bool scored = true;  // the job's last report
  // Each request converted, in order; all of them, or none after a failure.
  std::vector<Conversion> conversions;
  // The requests' scores in the last report, in order; nothing where none was asked.
  std::vector<std::optional<quality::QualityScore>> scores;
  // Their lines and type measures, beside the scores.
  std::vector<std::optional<quality::TextQuality>> texts;
  std::exception_ptr failure;  // the first request that failed; null on success
  // The warnings of the conversions and scores meanwhile, oldest first; a failure carries
  // its own chain (ReportOf, app/TopLevel.h).
  std::vector<std::string> messages;
};

// Converts through the service on a thread of its own, so that the window goes on while a
// font converts. One job at a time: a new job takes the place of the one waiting and
// cancels the one running, and only the newest job's outcome is reported, on the thread
// that made the converter. Each job's requests run one after the other, so a face held
// open for them is used by one conversion at a time; the caller must not convert with that
// face itself until the outcome is in.
class BackgroundConversion : public QObject {
  Q_OBJECT

 public:
  using Report = std::function<void(ConversionOutcome&)>;

  // `report` receives the outcome of the newest job, on the thread that made the converter.
  explicit BackgroundConversion(Report report, QObject* parent = nullptr);
  // Cancels what runs and waits for the thread, which then gives up before its next glyph.
  ~BackgroundConversion() override;

  // Queues `requests` as one job in place of anything started before, and returns its
  // ticket. The requests' cancel flags are the converter's.
  std::uint64_t Start(std::vector<ConversionRequest> requests);
  // Drops what waits or runs: no outcome is reported until the next Start.
  void Cancel();
  // A job started and not yet reported in full, or cancelled.
  bool Busy() const { return wanted_ != 0; }
  // Whether `ticket` is the newest job's, not cancelled: an outcome held back is still
  // wanted.
  bool Newest(std::uint64_t ticket) const { return ticket == lastTicket_; }

 signals:
  void busyChanged(bool busy);

 private:
  struct Job {
    std::uint64_t ticket = 0;
    std::vector<ConversionRequest> requests;
    std::shared_ptr<std::atomic<bool>> cancel;
  };

  void Run();
  // Converts the job's requests and reports them, then scores them and reports that.
  void Convert(Job& job);
  // Queues `outcome` to the converter's thread, unless the job was cancelled meanwhile.
  void Post(const Job& job, ConversionOutcome outcome);
  void Deliver(ConversionOutcome& outcome);
  void SetBusy(std::uint64_t wanted);

  Report report_;
  std::uint64_t lastTicket_ = 0;
  std::uint64_t wanted_ = 0;  // the ticket whose outcome is awaited; 0 for none

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> waiting_;                    // guarded by mutex_
  std::shared_ptr<std::atomic<bool>> running_;    // the running job's flag; guarded
  bool stop_ = false;                             // guarded
  std::thread thread_;                            // started last, joined first
};

}  // namespace trichrome
