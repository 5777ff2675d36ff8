// Outside services of the phone stores. None is shipped: each interface's own behaviour is to say
// that it is unavailable, and a port (or a test) installs a subclass.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ServiceResult { kSucceeded, kCancelled, kFailed, kUnavailable };
using ServiceCallback = std::function<void(ServiceResult)>;

class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual bool IsAvailable() const { return false; }
  virtual bool IsReady(const std::string& /*placement*/) const { return false; }
  virtual void Prepare(const std::string& /*placement*/) {}
  // A skipped advert counts as cancelled.
  virtual void Show(const std::string& placement, const ServiceCallback& done);
};

struct ShareContent {
  std::string title;
  std::string text;
  std::string link;
  std::string image;  // A web address or a file.
  std::vector<std::string> hidden_providers;
};

class ShareService {
 public:
  virtual ~ShareService() = default;
  virtual bool IsAvailable() const { return false; }
  virtual void Share(const ShareContent& content, const ServiceCallback& done);
};

class OutsideLoginService {
 public:
  struct Identity {
    std::string id;
    std::string name;
    std::string token;
  };
  using Callback = std::function<void(ServiceResult, const Identity&)>;

  virtual ~OutsideLoginService() = default;
  virtual bool IsAvailable(const std::string& /*provider*/) const { return false; }
  virtual void LogIn(const std::string& provider, const Callback& done);
  virtual void LogOut() {}
};

class PushService {
 public:
  virtual ~PushService() = default;
  virtual bool IsAvailable() const { return false; }
  virtual ServiceResult Register(const std::string& /*user_id*/) {
    return ServiceResult::kUnavailable;
  }
};

class VibrationService {
 public:
  virtual ~VibrationService() = default;
  virtual ServiceResult Vibrate() { return ServiceResult::kUnavailable; }
};

// Usage events. They are kept in memory for the developer and never leave the machine.
class UsageLog {
 public:
  struct Entry {
    std::string name;
    std::map<std::string, std::string> parameters;
  };

  void Record(Entry entry);
  // The most recent ones, oldest first.
  const std::vector<Entry>& Entries() const { return entries_; }

  std::string user_id;
  bool echo = false;  // Also write each event to the log.

 private:
  std::vector<Entry> entries_;
};

struct Services {
  // The current runtime's.
  static Services& Current();

  std::unique_ptr<AdvertService> adverts = std::make_unique<AdvertService>();
  std::unique_ptr<AdvertService> second_adverts = std::make_unique<AdvertService>();
  std::unique_ptr<ShareService> sharing = std::make_unique<ShareService>();
  std::unique_ptr<OutsideLoginService> logins = std::make_unique<OutsideLoginService>();
  std::unique_ptr<PushService> push = std::make_unique<PushService>();
  std::unique_ptr<VibrationService> vibration = std::make_unique<VibrationService>();
  UsageLog usage;
};

}  // namespace engine
