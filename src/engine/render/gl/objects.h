#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/render/gpu_copy.h"

namespace engine {

// GL names whose owners have died. An owner may die while another context is current, on another
// thread, or after the device, so the device deletes them when it next draws.
class GlObjects {
 public:
  void Discard(std::function<void()> deleter) {
    const std::lock_guard lock(mutex_);
    discarded_.push_back(std::move(deleter));
  }

  void DeleteDiscarded() {
    const std::lock_guard lock(mutex_);
    for (const auto& deleter : discarded_) deleter();
    discarded_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> discarded_;
};

// A device's copy of something: `Names` holds its GL names and can `Delete` them.
template <class Names>
class DeviceCopy final : public GpuCopy::Data {
 public:
  explicit DeviceCopy(const std::shared_ptr<GlObjects>& owner) : owner_(owner) {}
  ~DeviceCopy() override {
    if (const auto owner = owner_.lock()) owner->Discard([dead = names_] { dead.Delete(); });
  }

  // The names in `copy`, which start as zeros on a device that has not seen it.
  static Names& Of(const GpuCopy& copy, const std::shared_ptr<GlObjects>& owner) {
    auto* own = static_cast<DeviceCopy*>(copy.data.get());
    if (!own || own->owner_.lock() != owner) {
      copy.data = std::make_unique<DeviceCopy>(owner);
      copy.stale = true;
      own = static_cast<DeviceCopy*>(copy.data.get());
    }
    return own->names_;
  }

 private:
  std::weak_ptr<GlObjects> owner_;
  Names names_;
};

}  // namespace engine
