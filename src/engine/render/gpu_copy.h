#pragma once

#include <memory>

namespace engine {

// The place where the graphics device keeps its copy of a texture or mesh. A copy of the owner
// starts without one.
class GpuCopy {
 public:
  struct Data {
    virtual ~Data() = default;
  };

  GpuCopy() = default;
  GpuCopy(const GpuCopy&) {}
  GpuCopy& operator=(const GpuCopy&) {
    stale = true;
    return *this;
  }

  mutable std::unique_ptr<Data> data;
  // The owner has changed since it was last uploaded.
  mutable bool stale = true;
};

}  // namespace engine
