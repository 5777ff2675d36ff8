#pragma once

#include "engine/platform/services.h"
#include "foundation/vocabulary.h"

namespace soccer {

// Shows adverts from whichever of two networks has one.
class AdverticementManager {
 public:
  // Hide an advert's button when this is false.
  static bool IsAvailable();
  // `onSuccess` runs when a rewarded advert has earned its reward. A plain one needs a local
  // network, unless mobile data is allowed.
  static void ShowAD(bool isReward, Action<> onSuccess = {}, bool showAdInCellularNetWork = false);
  static void HandleShowResult(engine::ServiceResult result);
  // For a network that reports its rewards from outside.
  static void onGetRewardFinished();

  static inline PerRuntime<Action<>> OnEventSuccess;
};

// The second network. It rewards any advert that was shown, even one closed early.
class VideoAdSDK : public Component {
 public:
  static void PlayAD(bool isRewardAD, Action<> callBackEvent);
  // Asks for one to be loaded when there is none.
  static bool isAdvertAvailable(bool isRewardAD);

  void OnCreate() override;

  static inline PerRuntime<Action<>> OnEventSuccess;
};

}  // namespace soccer
