#include "server/store/store.h"

#include "engine/core/runtime.h"
#include "gamedata/data_tables.h"
#include "server/cost.h"
#include "server/store/database.h"
#include "server/store/world.h"

namespace soccer::server {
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
  jobs_.push_back({std::move(work), {}, took});
  wake_.notify_one();
  return jobs_.back().done.get_future();
}

std::optional<Store::Job> Store::NextJob() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
  if (jobs_.empty()) return std::nullopt;
  Job job = std::move(jobs_.front());
  jobs_.pop_front();
  return job;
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

  Rankings rankings;
  while (std::optional<Job> job = NextJob()) {
    const auto started = std::chrono::steady_clock::now();
    const auto timed = [&] {
      if (job->took) *job->took = std::chrono::steady_clock::now() - started;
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
