#pragma once

#include <string_view>
#include <vector>

#include "foundation/vocabulary.h"
#include "match/props/attack_prop_elements.h"
#include "proto/props.pb.h"

namespace engine {
class Material;
}

namespace soccer {

class AttackPropTeamManager;
class ZOR_ActorControllerEX;

// Turns one side's launches of one prop into things on the pitch, from a pool made once a match.
// Every `LaunchElements` takes one from the side's stock.
class LaunchPropManagerBase : public Component {
 public:
  // Also builds the pool.
  void SetIsRedTeam(Ref<AttackPropTeamManager> owner, bool isRed);
  void SetHideAllProp();
  // Clears away what must not outlast a stoppage.
  virtual void DestroyPropByDeadTime() {}

  Ref<AttackPropTeamManager> m_propAllMananger;
  std::vector<Ref<AttackPropElementBase>> arrayPropElement;
  bool isRedTeam = false;

 protected:
  virtual void InitPropElements() = 0;
  void FillPool(std::string_view assetPath, int size);
  template <class Element>
  Element& ElementAt(size_t index) const {
    return *arrayPropElement.at(index).template As<Element>();
  }
};

class LaunchPropManagerBanana : public LaunchPropManagerBase {
 public:
  static constexpr int kPeels = 3;

  void LaunchElements(const protobuf::LIST_LAUNCH_BANANA_INFO& launch);
  // Uses up the peel that was launched with this index.
  void PlayHitPlayer(int index);
  void DestroyPropByDeadTime() override;

 protected:
  void InitPropElements() override;
};

class LaunchPropManagerShiled : public LaunchPropManagerBase {
 public:
  void LaunchElements(const protobuf::PropLaunchInfoBase& launch);
  // Pops the side's shield, if it is up.
  void PlayHitShield();

 protected:
  void InitPropElements() override;
};

class LaunchPropManagerPoison : public LaunchPropManagerBase {
 public:
  // Poisons the other side's outfield players, as far as the clouds go round.
  void LaunchElements(const protobuf::LaunchPoisonInfo& launch);

 protected:
  void InitPropElements() override;
};

class LaunchPropManagerIceDoor : public LaunchPropManagerBase {
 public:
  void LaunchElements(const protobuf::PropLaunchInfoBase& launch);
  // Shatters the side's door from that point, if it stands.
  void PlayExplosion(Vec3 point);

 protected:
  void InitPropElements() override;
};

// The saucer's hull and its beam, in the colours of one side.
class UFOBody : public Component {
 public:
  void DescribeFields(FieldList& fields) override;

  void SetIsRedTeam(bool isRed);
  void UpdateLightColor(float alpha);
  // The beam whirls on the way in, and stands on the grass throughout.
  void UpdateLightLaunch();
  void UpdateLightWaitting();

  Ref<Object> go_body;
  Ref<Object> go_RedLight, go_BlueLight;
  Ref<Object> go_light;  // the one of the two that is kept
  Shared<engine::Material> redMat, blueMat, lightMat;
};

// Flies a saucer after the ball. The device that drives the launching player decides who stands in
// its beam when it strikes.
class LaunchPropManagerUFOThunder : public LaunchPropManagerBase {
 public:
  static constexpr int kBolts = 6;  // a whole side

  void OnUpdate() override;

  void LaunchElements(const protobuf::PropLaunchInfoBase& launch);
  // Strikes one reported player with bolt `index`; nothing when there is no such bolt.
  void ThunderHit(int index, const protobuf::BANANA_THUNDER_HIT_PLAYER& hit);
  void DestroyPropByDeadTime() override;

  Ref<Object> go_UFOThunder;
  Ref<UFOBody> ufoBody;
  protobuf::PropLaunchInfoBase infoBase;
  Ref<ZOR_ActorControllerEX> m_launchPlayer;
  protobuf::ENUM_ATTACK_PROP_STATE moveState = protobuf::FREEZE;
  Vec3 vec3_target;
  float f_launchUFOTime = 0;
  float f_targetLocalY = 0;  // where the hull is bobbing to
  float f_moveSpeed = 8;
  bool isSendHitMessage = false;

 protected:
  void InitPropElements() override;

 private:
  float GerRangeRate() const;
  // Whether it has arrived.
  bool Fly();
  void Hover();
  void Glow();
  void CheckHitPlayer();
  void PlayDestroyUFO();
};

}  // namespace soccer
