#include "server/store/store.h"

#include "engine/core/runtime.h"
#include "gamedata/data_tables.h"
#include "server/store/world.h"

namespace soccer::server {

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

std::future<void> Store::Post(std::function<void(World&)> work) {
  const std::lock_guard lock(mutex_);
  jobs_.push_back({std::move(work), {}});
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
    try {
      World world(*database, rankings, options_.calendar());
      job->work(world);
      world.Commit();
      job->done.set_value();
    } catch (...) {
      job->done.set_exception(std::current_exception());
    }
  }
}

}  // namespace soccer::server
