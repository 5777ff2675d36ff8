#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/vocabulary.h"

namespace engine {
class HttpCall;
}

namespace soccer {

enum class ZORNotiConst { UpdateExtract, UpdateDownload, UpdateProgress, UpdateFailed };

struct ZORThreadEvent {
  ZORNotiConst Key = ZORNotiConst::UpdateDownload;
  // For a download: the address, and the local path it is meant for.
  std::vector<std::string> evParams;
  // What the file is known to weigh, when it is: a longer answer fails as soon as it shows.
  std::optional<size_t> expected_size = std::nullopt;
};

// A download reports its progress, and then exactly one of `UpdateDownload` and `UpdateFailed`.
struct ZORNotiData {
  ZORNotiConst evName;
  // The bytes, the reason for the failure, or the progress as "12.50 kb/s|fraction|bytes".
  std::string evParam;
};

// Downloads files into memory in the background. Notifications arrive on the main thread. Running
// downloads end with the manager, at the next scene load.
class ZORThreadManager : public Component {
 public:
  static ZORThreadManager& Instance();

  void OnDestroy() override;

  // `notify` hears of this event only. Abort the returned call, if any, to cancel the download.
  std::shared_ptr<engine::HttpCall> AddEvent(const ZORThreadEvent& event,
                                             Action<const ZORNotiData&> notify);

 private:
  std::vector<std::shared_ptr<engine::HttpCall>> downloads_;
};

}  // namespace soccer
