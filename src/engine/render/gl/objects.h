#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "engine/render/device.h"
#include "engine/render/gpu_copy.h"

namespace engine {

// GL names whose owners have died. An owner may die while another context is current, on another
// thread, or after the device, so the device deletes them when it next draws.
class GlObjects {
 public:
  using Deleter = std::function<void(DeviceMemory& held)>;

  void Discard(Deleter deleter) {
    const std::lock_guard lock(mutex_);
    discarded_.push_back(std::move(deleter));
  }

  // The copies of textures that have framebuffers behind them, which the device lets go of when
  // nothing draws into them any more.
  void AddTarget(GpuCopy::Data* copy) {
    const std::lock_guard lock(mutex_);
    targets_.insert(copy);
  }
  void RemoveTarget(GpuCopy::Data* copy) {
    const std::lock_guard lock(mutex_);
    targets_.erase(copy);
  }
  template <class Visit>
  void ForEachTarget(const Visit& visit) {
    const std::lock_guard lock(mutex_);
    for (GpuCopy::Data* copy : targets_) visit(*copy);
  }

  void DeleteDiscarded() {
    const std::lock_guard lock(mutex_);
    for (const auto& deleter : discarded_) deleter(held);
    discarded_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<Deleter> discarded_;
  std::set<GpuCopy::Data*> targets_;

 public:
  // Textures and buffers, counted as they are made and deleted on the device's thread.
  DeviceMemory held;
};

// A device's copy of something: `Names` holds its GL names and can `Delete` them, taking them off
// the count.
template <class Names>
class DeviceCopy final : public GpuCopy::Data {
 public:
  explicit DeviceCopy(const std::shared_ptr<GlObjects>& owner) : owner_(owner) {}
  ~DeviceCopy() override {
    if (const auto owner = owner_.lock()) {
      // First, so that the device is done with the names before they are copied.
      owner->RemoveTarget(this);
      owner->Discard([dead = names_](DeviceMemory& held) { dead.Delete(held); });
    }
  }

  Names& names() { return names_; }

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
