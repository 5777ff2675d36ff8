#pragma once

#include "ui/toolkit/controls/steam_items.h"

// The gold that sharing the game and watching an advert earn, each after its own wait.
namespace soccer {

enum class Enum_FREECOINTYPE { SNS_SHARE, AD };

namespace FreeCoins {

// Takes an encoded PlayerInfoProtoc.
using OnReply = Action<const std::string&>;

bool IsOffered(Enum_FREECOINTYPE kind);
int Interval(Enum_FREECOINTYPE kind);  // seconds
// Zero or less when the reward is due.
int SecondsLeft(Enum_FREECOINTYPE kind);
int& WaitingCoins(Enum_FREECOINTYPE kind);
// Starts the wait for the next one.
void MarkCollected(Enum_FREECOINTYPE kind);
// Sets the user's gold to the reply's total after `delay` seconds, whichever screens have gone.
void BookGold(const std::string& reply, float delay);
// "01:59:59".
std::string ClockText(int seconds);

void WatchAdvert(OnReply on_reply);
// Tells the user how the share went, and asks for the reward if it went well.
void ConcludeShare(int code, OnReply on_reply);

}  // namespace FreeCoins

// A menu button that counts down to a reward and then shows its amount.
class ElementMenuItemSampleItem : public ElementElementBaseForSteamItem {
 public:
  void SetTimeLeft(int seconds, int coins);
  void ProcessReward(const std::string& reply, Enum_FREECOINTYPE kind);

  void DescribeFields(FieldList& fields) override;
  void OnEnable() override { RestartClock(); }

  Ref<Object> goClock, goGold;
  Ref<Text> textInfo;
  int rewardTimeLeft = 0;
  int gold = 0;

 private:
  void RestartClock();
  Sequence RunClock();
  Sequence HideCollectedCoins();
};

}  // namespace soccer
