#pragma once

#include "foundation/vocabulary.h"

namespace soccer {

// How a share ended, as the callbacks below report it.
inline constexpr int kShareSucceeded = 0;
inline constexpr int kShareFailed = 1;
inline constexpr int kShareCancelled = 2;

class ShareServiceManager : public Component {
 public:
  static ShareServiceManager& Instance();
  // Hide a share button when this is false.
  static bool IsAvailable();

  // Offers the game's page to a provider of the user's choice. Only a success is reported.
  void ShareMenu(const std::string& title, const std::string& description, Action<int> onResult);
  // Posts one link, and reports every outcome.
  static void ShareLink(const std::string& link, const std::string& title,
                        const std::string& description, Action<int> onResult);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Action<int> onEventResult;
  // Providers that the list leaves out.
  std::vector<std::string> hidePlatform;
};

namespace VibrateManage {
// Only the system's buzz, 1350, vibrates.
void PlayVibrate(int soundID);
}  // namespace VibrateManage

}  // namespace soccer
