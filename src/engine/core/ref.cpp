#include "engine/core/ref.h"

#include <string>
#include <string_view>

namespace engine {

void Lifeline::Release() noexcept {
  if (--block_->uses == 0) delete block_;
}

void ThrowEmptyReference(const char* where) {
  // The compiler's signature ends in "[with T = Name]".
  std::string_view type = where;
  if (const size_t at = type.rfind("T = "); at != type.npos) {
    type = type.substr(at + 4, type.size() - at - 5);
  }
  throw EmptyReference("followed an empty reference to " + std::string(type));
}

}  // namespace engine
