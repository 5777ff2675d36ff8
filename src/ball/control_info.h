#pragma once

#include "foundation/vocabulary.h"
#include "proto/enums.pb.h"

namespace soccer {

class ZOR_ActorControllerEX;

// None, an ordinary shot, a magic power shot.
ENGINE_ENUM(EnumShootType, None = 0, 直接射门 = 1, 暴力射门 = 2);

// A player's pending shot. The AI fills it and the with-ball action states act on it.
struct ShootControlInfo {
  // The AI's request.
  void SetShootData(EnumShootType type) {
    shootType = type;
    isAISendShoot = true;
  }
  void SetShootType(EnumShootType type) { shootType = type; }
  void SetIsAISendShoot(bool isSend) { isAISendShoot = isSend; }
  void SetShootPower(float power) { f_shootPower = power; }
  void SetShootDirection(Vec3 direction) { shootDirection = direction; }

  EnumShootType shootType = EnumShootType::None;
  float f_shootPower = 0;
  Vec3 shootDirection;
  bool isAISendShoot = false;
};

// A player's pending pass.
struct PassControlInfo {
  // The AI's request.
  void SetPassData(protobuf::Enum_PassType type, Ref<ZOR_ActorControllerEX> player) {
    passToCatchPlayer = player;
    passType = type;
    isAISendPass = true;
  }
  void SetIsAISendPass(bool isSend) { isAISendPass = isSend; }
  void SetPassToPlayer(Ref<ZOR_ActorControllerEX> player) { passToCatchPlayer = player; }
  void SetPassType(protobuf::Enum_PassType type) { passType = type; }
  void SetPassPower(float power) { passPower = power; }
  void SetPassDirection(Vec3 direction) { passDirection = direction; }

  Ref<ZOR_ActorControllerEX> passToCatchPlayer;  // empty for a ball into space
  protobuf::Enum_PassType passType{};
  float passPower = 0;
  Vec3 passDirection;
  bool isAISendPass = false;
};

// A candidate receiver. Sorts the one most nearly in the wanted direction first.
struct PassDeltaAngleInfo {
  bool operator<(const PassDeltaAngleInfo& other) const { return deltaAngle < other.deltaAngle; }

  Ref<ZOR_ActorControllerEX> player;
  float deltaAngle = 0;   // degrees off the wanted direction
  float sqrDistance = 0;  // along the ground
  float passScore = 0;
};

}  // namespace soccer
