#include "server/store/store.h"

#include <cmath>
#include <numbers>
#include <stop_token>

#include <fmt/format.h>

#include "engine/core/diagnostics.h"

#include "engine/core/runtime.h"
#include "gamedata/data_tables.h"
#include "server/cost.h"
#include "server/store/database.h"
#include "server/store/world.h"

namespace soccer::server {
namespace {

// How soon what a caller had of the store's thread counts for half as much: long enough that one
// who asks now and then is ahead of those who ask all the time, and short enough that a caller who
// was busy a while ago is not held back for it now.
constexpr double kHalfLife = 5;
// Callers known, past which those with no work waiting are forgotten.
constexpr size_t kMostRemembered = 1024;
// Pages of the log, of 4 KiB, past which they are copied into the database's file: as often as
// SQLite would on its own.
constexpr int kCheckpointPages = 1000;

}  // namespace

Store::Timed::~Timed() { SpendForThisThread(took); }

void Store::Reading(const std::function<void(Database&)>& read) {
  std::unique_ptr<Database> reader;
  {
    std::unique_lock lock(readers_mutex_);
    reader_free_.wait(lock, [this] { return readers_out_ < kReaders; });
    ++readers_out_;
    if (!readers_.empty()) {
      reader = std::move(readers_.back());
      readers_.pop_back();
    }
  }
  const auto started = std::chrono::steady_clock::now();
  struct GiveBack {
    Store& store;
    std::unique_ptr<Database>& reader;
    std::chrono::steady_clock::time_point started;
    ~GiveBack() {
      SpendForThisThread(std::chrono::steady_clock::now() - started);
      {
        const std::lock_guard lock(store.readers_mutex_);
        --store.readers_out_;
        if (reader) store.readers_.push_back(std::move(reader));
      }
      store.reader_free_.notify_one();
    }
  } give_back{*this, reader, started};
  if (!reader) {
    reader =
        std::make_unique<Database>(options_.folder / kDatabaseFile, Database::Access::kReadOnly);
  }
  read(*reader);
}

Store::Store(Options options) : options_(std::move(options)) {
  std::promise<void> opened;
  std::future<void> ready = opened.get_future();
  thread_ = std::jthread(&Store::Serve, this, std::move(opened));
  ready.get();
}

Store::~Store() {
  const std::lock_guard lock(mutex_);
  stopping_ = true;
  wake_.notify_one();
}

std::future<void> Store::Post(std::function<void(World&)> work, std::chrono::nanoseconds* took) {
  const std::lock_guard lock(mutex_);
  if (callers_.size() > 2 * kMostRemembered) {
    std::erase_if(callers_, [](const auto& caller) { return caller.second.jobs == 0; });
  }
  const auto caller = callers_.try_emplace(CallerOfThisThread()).first;
  ++caller->second.jobs;
  jobs_.push_back({std::move(work), {}, took, caller});
  wake_.notify_one();
  return jobs_.back().done.get_future();
}

std::optional<Store::Job> Store::NextJob() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
  if (jobs_.empty()) return std::nullopt;
  // The first of the caller who has had least lately.
  auto next = jobs_.begin();
  for (auto job = jobs_.begin(); job != jobs_.end(); ++job) {
    if (job->caller->second.order < next->caller->second.order) next = job;
  }
  Job job = std::move(*next);
  jobs_.erase(next);
  return job;
}

void Store::Count(Callers::iterator caller, std::chrono::steady_clock::time_point ended,
                  std::chrono::nanoseconds took) {
  const double now = std::chrono::duration<double>(ended - started_).count();
  constexpr double kFall = kHalfLife / std::numbers::ln2;
  const std::lock_guard lock(mutex_);
  Caller& it = caller->second;
  it.seconds = it.seconds * std::exp((it.counted - now) / kFall) +
               std::chrono::duration<double>(took).count();
  it.counted = now;
  it.order = std::log(it.seconds) + now / kFall;
  --it.jobs;
}

void Store::Serve(std::promise<void> opened) {
  namespace fs = std::filesystem;
  engine::Runtime runtime({.data_folder = options_.folder, .seed = options_.seed});
  const engine::Runtime::Scope scope(runtime);
  runtime.Diagnosis().log_enabled = false;

  std::optional<Database> database;
  try {
    if (fs::create_directories(options_.folder)) {
      fs::permissions(options_.folder, fs::perms::owner_all);
    }
    EasyDataManager::Instance().dataManager.Load();
    database.emplace(options_.folder / kDatabaseFile);
  } catch (...) {
    return opened.set_exception(std::current_exception());
  }
  opened.set_value();

  // Copying the log into the file waits for the disk, which the store's thread, and so every
  // caller, would otherwise wait for every few commits of a replay.
  std::mutex checkpoint_mutex;
  std::condition_variable_any checkpoint_wake;
  bool is_checkpoint_due = false;
  database->LeaveCheckpoints(kCheckpointPages, [&] {
    {
      const std::lock_guard lock(checkpoint_mutex);
      is_checkpoint_due = true;
    }
    checkpoint_wake.notify_one();
  });
  const std::jthread checkpoints([&, file = options_.folder / kDatabaseFile](std::stop_token stop) {
    std::optional<Database> copier;
    for (;;) {
      {
        std::unique_lock lock(checkpoint_mutex);
        if (!checkpoint_wake.wait(lock, stop, [&] { return is_checkpoint_due; })) return;
        is_checkpoint_due = false;
      }
      try {
        if (!copier) copier.emplace(file, Database::Access::kCheckpoints);
        copier->Checkpoint();
      } catch (const DatabaseError& error) {
        // Tried again after the next commit; meanwhile the log only grows.
        engine::ReportFailure(fmt::format("checkpoint: {}", error.what()));
        copier.reset();
      }
    }
  });

  Rankings rankings;
  while (std::optional<Job> job = NextJob()) {
    const auto started = std::chrono::steady_clock::now();
    const auto timed = [&] {
      const auto ended = std::chrono::steady_clock::now();
      Count(job->caller, ended, ended - started);
      if (job->took) *job->took = ended - started;
    };
    try {
      World world(*database, rankings, options_.calendar());
      job->work(world);
      world.Commit();
      timed();
      job->done.set_value();
    } catch (...) {
      timed();
      job->done.set_exception(std::current_exception());
    }
  }
}

}  // namespace soccer::server
