/*
 * Decides whether a log line is shown, stamps it if asked and hands it to the engine's log. The
 * runtime's own switch comes first, then the manager's main switch, then the filter for the line's
 * type. The manager fills its lookup table once, when it is created, and the logging functions
 * only read from it.
 */
#include "foundation/vorm_debug.h"

#include <chrono>

#include <google/protobuf/util/json_util.h>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "foundation/record_json.h"
#include "foundation/vorm_debug_manager.h"

namespace soccer {
namespace {

// Logging never makes the manager: without one the defaults apply, which show everything.
const VormDebugManager* Settings() {
  return engine::Runtime::CurrentOrNull() ? engine::InstanceSlot<VormDebugManager>().Get()
                                          : nullptr;
}

std::string TimeStamp() {
  using namespace std::chrono;
  // Adding the offset gives local time, and taking off whole days leaves the time of day. The hour
  // is not printed: 14:05:09.042 becomes [05:09:042].
  const auto now = floor<milliseconds>(Time().Calendar() + Time().UtcOffset());
  const hh_mm_ss clock(now - floor<days>(now));
  return fmt::format("       [{:02}:{:02}:{:03}]", clock.minutes().count(), clock.seconds().count(),
                     clock.subseconds().count());
}

}  // namespace

ENGINE_COMPONENT(VormDebugManager);

std::string VormDebug::RecordJson(const google::protobuf::Message& record) {
  std::string json;
  // A failed conversion may leave part of the text behind, so it is cleared and the caller gets an
  // empty string.
  if (!google::protobuf::util::MessageToJsonString(record, &json).ok()) json.clear();
  return json;
}

void DebugFilter::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, filterType, isShow); }

VormDebugManager& VormDebugManager::Instance() {
  return engine::SingleComponent<VormDebugManager>("VormDebugManager");
}

void VormDebugManager::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, openLog, isShowLocalTime, filters);
}

void VormDebugManager::OnCreate() {
  Ref<VormDebugManager>& instance = engine::InstanceSlot<VormDebugManager>();
  // A second manager destroys its own object and leaves before it can replace the first.
  if (instance && instance != this) return Destroy(GetObject());
  instance = this;
  GetObject().KeepAcrossScenes();
  // With two filters for one type the first wins. These are copies, so a later change to the list
  // does not reach Shows.
  for (const DebugFilter& filter : filters) filter_by_type_.try_emplace(filter.filterType, filter);
}

bool VormDebugManager::Shows(DebugFilterType type) const {
  const auto filter = filter_by_type_.find(type);
  return openLog && (filter == filter_by_type_.end() || filter->second.isShow);
}

bool VormDebug::IsShown(DebugFilterType type) {
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  if (runtime && !runtime->Diagnosis().log_enabled) return false;
  const VormDebugManager* settings = Settings();
  return !settings || settings->Shows(type);
}

void VormDebug::Write(engine::LogLevel level, DebugFilterType type, std::string_view text) {
  // The plain text form of the loggers comes here unchecked, so the filter has to be applied here
  // too.
  if (!IsShown(type)) return;
  const VormDebugManager* settings = Settings();
  const bool stamped = settings && settings->isShowLocalTime;
  engine::Log(level, std::string(text) + (stamped ? TimeStamp() : ""));
}

}  // namespace soccer
