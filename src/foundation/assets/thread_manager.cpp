/*
 * Turns download events into HTTP calls and their results into notifications. `AddEvent` starts a
 * call and keeps a share of it in `downloads_`, which lets `OnDestroy` abort whatever still runs.
 * Progress and outcome reach the caller through its own `notify`, copied into the callbacks.
 */
#include "foundation/assets/thread_manager.h"

#include "engine/platform/http.h"
#include "engine/scene/scene.h"
#include "foundation/vorm_debug.h"

namespace soccer {
namespace {

std::string ProgressText(const engine::HttpProgress& progress, float seconds) {
  const float kilobytes = static_cast<float>(progress.received) / 1024;
  // The lower bound avoids a division by zero at the very start. 51200 bytes after 4 seconds, at a
  // fraction of 0.256, give "12.50 kb/s|0.25|51200".
  const float speed = kilobytes / std::max(seconds, engine::Clock::kFixedDelta);
  const float whole_percents = std::floor(progress.Fraction() * 100) / 100;
  return fmt::format("{:.2f} kb/s|{}|{}", speed, whole_percents, progress.received);
}

ZORNotiData Outcome(const engine::HttpResponse& response) {
  if (!response.Ok()) return {ZORNotiConst::UpdateFailed, response.error};
  // An empty body is a failure even when the request itself succeeded.
  if (response.body.empty()) return {ZORNotiConst::UpdateFailed, "the server sent nothing"};
  return {ZORNotiConst::UpdateDownload, response.body};
}

}  // namespace

ZORThreadManager& ZORThreadManager::Instance() {
  return engine::SingleComponent<ZORThreadManager>("threadmanager", engine::Lifespan::kScene);
}

void ZORThreadManager::OnDestroy() {
  for (const auto& download : downloads_) download->Abort();
}

std::shared_ptr<engine::HttpCall> ZORThreadManager::AddEvent(const ZORThreadEvent& event,
                                                             Action<const ZORNotiData&> notify) {
  // An extract event is only logged; it starts nothing and returns null.
  if (event.Key == ZORNotiConst::UpdateExtract) {
    VormDebug::LogWarning("Thread evParams: >>{}", event.evParams.size());
  }
  if (event.Key != ZORNotiConst::UpdateDownload) return nullptr;

  // Throws `std::out_of_range` when the event has no address.
  const std::string& url = event.evParams.at(0);
  VormDebug::Log("url:{}", url);
  const auto on_done = [notify](const engine::HttpResponse& response) {
    Call(notify, Outcome(response));
  };
  // The start time is taken here, once, so the speed is the average since the call and not the
  // current rate.
  const auto on_progress = [notify,
                            began = Time().SinceStartup()](const engine::HttpProgress& so_far) {
    const float seconds = Time().SinceStartup() - began;
    Call(notify, ZORNotiData{ZORNotiConst::UpdateProgress, ProgressText(so_far, seconds)});
  };
  // Finished calls are let go only when another download starts, which keeps the list from
  // growing.
  std::erase_if(downloads_, [](const auto& download) { return download->IsDone(); });
  engine::HttpRequest request{.url = url};
  if (event.expected_size) request.largest_body = *event.expected_size;
  return downloads_.emplace_back(engine::HttpCall::Start(std::move(request), on_done, on_progress));
}

}  // namespace soccer
