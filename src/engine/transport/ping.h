#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// One ICMP echo, measured in the background.
class Ping {
 public:
  explicit Ping(std::string host);

  // Empty until the answer has come, and for ever if it does not or the system forbids asking.
  std::optional<int> Milliseconds() const;

 private:
  std::shared_ptr<std::atomic<int>> result_;
};

}  // namespace engine
