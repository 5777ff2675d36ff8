/*
 * Holds the log's main switch, the time stamp option and the filters by type. The list is the form
 * that is described as a field; OnCreate copies it into the map that Shows searches.
 */
#pragma once

#include <map>
#include <vector>

#include "foundation/vocabulary.h"
#include "foundation/vorm_debug.h"

namespace soccer {

struct DebugFilter {
  void DescribeFields(FieldList& fields);

  DebugFilterType filterType = DebugFilterType::TEST;
  bool isShow = true;
};

// The log's switches, set in the first scene. A type without a filter is shown.
class VormDebugManager : public Component {
 public:
  static VormDebugManager& Instance();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  bool Shows(DebugFilterType type) const;
  std::map<DebugFilterType, DebugFilter>& DicDibugFilter() { return filter_by_type_; }

  bool openLog = true;
  bool isShowLocalTime = false;
  // Each entry names only its type, so isShow keeps its default of true. LEVEL4 and the types
  // after it have no entry and are shown as well.
  std::vector<DebugFilter> filters = {
      {DebugFilterType::TEST},    {DebugFilterType::HTTPSEND}, {DebugFilterType::HTTPGET},
      {DebugFilterType::TCPSEND}, {DebugFilterType::TCPGET},   {DebugFilterType::AI},
      {DebugFilterType::LEVEL1},  {DebugFilterType::LEVEL2},   {DebugFilterType::LEVEL3}};

 private:
  std::map<DebugFilterType, DebugFilter> filter_by_type_;
};

}  // namespace soccer
