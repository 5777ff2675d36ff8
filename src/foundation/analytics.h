#pragma once

#include <string>

#include "foundation/vocabulary.h"

namespace soccer {

// Named usage events. They go to `engine::UsageLog`, and so never leave the machine.
namespace GA_Manager {

void Event(const std::string& eventKey, const std::string& label = "");
void SetUserId(const std::string& userID);
// A purchase with the game's own coins; `price` is for one item.
void Buy(const std::string& itemName, int count, double price);

}  // namespace GA_Manager

// Marks the start, the pauses and the end of a run in the usage log.
class UmengManager : public Component {
 public:
  static UmengManager& Instance();

  void OnStart() override;
  void OnFocusChanged(bool focused) override;
  void OnQuit() override;
};

}  // namespace soccer
