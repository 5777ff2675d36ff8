#pragma once

#include <array>

#include "ui/shell/main_menu/free_coins.h"
#include "ui/shell/main_menu/main_view_drag_page_panel_base.h"
#include "ui/toolkit/message_box.h"

namespace soccer {

// The last tab: settings, credits, the account and the ways to free gold.
class MainViewOthers : public MainViewDragPagePanelBase {
 public:
  void OnEventShareResult(int code);
  // Closes `msgBox` at once, once the advert has loaded.
  void OnInterstisialsLoaded();

  void RegistButton() override;
  void InitWindow(const WindowArg& param) override;
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void DescribeFields(FieldList& fields) override;

  // Settings, our other game, a spare, rating, daily reward, credits, advert and share.
  std::vector<Ref<Button>> buttonArray;
  std::string otherGameLink;
  // The badges of the coins that wait.
  Ref<Object> adCoins, shareCoins;
  Ref<Text> textAdCoins, textShareCoins;
  Ref<Text> textAdRewardTimeLeft, textShareRewardTimeLeft;
  // A box that waits for an advert to load.
  Ref<MessageBox> msgBox;
  // A guest makes an account; anyone else changes its password.
  Ref<Button> buttonMakeAccount, buttonChangePassword;
  // Holds the buttons that may be hidden, and goes with the last of them.
  Ref<Object> extrasRow;

 private:
  FreeCoins::OnReply Booking(Enum_FREECOINTYPE kind);
  void RestartClocks();
  Sequence RunClock(Enum_FREECOINTYPE kind, Ref<Object> badge, Ref<Text> clock);

  // The coins on each badge, by `Enum_FREECOINTYPE`.
  std::array<int, 2> coinsShown = {};
};

}  // namespace soccer
