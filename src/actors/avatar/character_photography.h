#pragma once

#include <deque>

#include "actors/avatar/avatar_factory.h"

namespace engine {
class Camera;
}

namespace soccer {

// A hidden studio that photographs a player's head and shirt for his card. It is built for the
// first request, serves requests in turn, and goes two seconds after the last picture.
class CharacterPhotography : public Component {
 public:
  using PictureReady = Action<Shared<engine::Texture>>;

  static CharacterPhotography& Instance();

  // Always calls back, some frames later. The picture has a clear background, and is clear all over
  // when the game runs without pictures. The caller may be gone by then: capture it as a `Ref`.
  void CaptureForCharacter(const AvatarFactory::Items& listEquip,
                           protobuf::Enum_SKINCOLOR skinColor, PictureReady onSuccess,
                           int posID = 0, int shaderType = AvatarFactory::kShaderAutomatic);
  void DestrorySelf();

  // Puts back the quality and style that were set when the studio was built.
  void ResetSetting() const;
  // Gives a ball the look of the chosen style.
  static void InitBall(Ref<Object> ballGO);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<engine::Camera> camera;
  Ref<Object> ts_PlayerPos;     // the stand
  Ref<Object> go_player;        // the sitter, or empty
  Shared<engine::Texture> tex;  // the last picture

 private:
  struct Sitting {
    AvatarFactory::Items items;
    protobuf::Enum_SKINCOLOR skinColor;
    int shaderType;
    PictureReady OnEventSuccess;
  };

  void CallNextSitter();
  void SetNewPlayerPosAnim(Ref<Object> goNewPlayer);
  Sequence Caputure();

  std::deque<Sitting> sittings_;  // the first is under way
  int qualityLevel = 0;
  bool isStyleCatoon = true;
};

namespace CharacterStates {

inline constexpr int Idle = 0;
inline constexpr int Walk = 1;
inline constexpr int Jump = 2;
inline constexpr int Count = 3;

constexpr std::string_view ToString(int state) {
  constexpr std::string_view kNames[Count] = {"IDLE", "WALK", "JUMP"};
  return state >= 0 && state < Count ? kNames[state] : "UNKNOWN";
}

}  // namespace CharacterStates
}  // namespace soccer
