/*
 * Keeps a pool of ready-made elements for each kind of prop and passes launch messages on to them.
 * SetIsRedTeam stores the owner and the side and then has the subclass fill its pool, so it must
 * run before any launch. A launch spends one prop from the side's stock and restarts pooled
 * elements by slot; later hits, explosions and stoppages go to those same elements. Poison also
 * reaches across to the other side, where it pops the shield of a protected player.
 */
#include "match/props/launchers.h"

#include <algorithm>

#include "actors/actor_controller_ex.h"
#include "ai/ai_player_base.h"
#include "foundation/vorm_debug.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "match/props/attack_prop_team_manager.h"

namespace soccer {

void LaunchPropManagerBase::SetIsRedTeam(Ref<AttackPropTeamManager> owner, bool isRed) {
  m_propAllMananger = owner;
  isRedTeam = isRed;
  // The side must be stored by now, since FillPool hands it to each element it spawns.
  InitPropElements();
}

void LaunchPropManagerBase::FillPool(std::string_view assetPath, int size) {
  for (int i = 0; i < size; ++i) {
    const auto element =
        SpawnInMatch(assetPath, GetObject())->GetComponent<AttackPropElementBase>();
    element->SetParentManger(this, isRedTeam);
    arrayPropElement.push_back(element);
  }
}

void LaunchPropManagerBase::SetHideAllProp() {
  for (const auto& element : arrayPropElement) element->SetHide();
}

void LaunchPropManagerBanana::InitPropElements() {
  FillPool("NotToBundle/AttackPropElements/Pr_BananaElement", kPeels);
}

void LaunchPropManagerBanana::LaunchElements(const protobuf::LIST_LAUNCH_BANANA_INFO& launch) {
  m_propAllMananger->Spend(protobuf::BANANA);
  // The shorter of pool and message decides: five entries launch three peels, and two entries
  // leave the third peel as it was.
  for (int i = 0; i < std::min(kPeels, launch.listproplaunchbanana_size()); ++i) {
    ElementAt<AttackPropElement_Banana>(i).LaunchElement(launch.listproplaunchbanana(i));
  }
}

void LaunchPropManagerBanana::PlayHitPlayer(int index) {
  for (int i = 0; i < kPeels; ++i) {
    auto& peel = ElementAt<AttackPropElement_Banana>(i);
    // The index is the one the peel was launched with, not its slot in the pool, so the slots have
    // to be searched.
    if (peel.i_propElementIndex == index) return peel.PlayHitPlayer();
  }
  VormDebug::LogError("错误:{}  的香蕉没找到", index);
}

void LaunchPropManagerBanana::DestroyPropByDeadTime() {
  for (int i = 0; i < kPeels; ++i) {
    auto& peel = ElementAt<AttackPropElement_Banana>(i);
    if (peel.IsInPlay()) peel.DestroyByAnim();
  }
}

void LaunchPropManagerShiled::InitPropElements() {
  FillPool("NotToBundle/AttackPropElements/Pr_DefensiveShield", 1);
}

void LaunchPropManagerShiled::LaunchElements(const protobuf::PropLaunchInfoBase& launch) {
  m_propAllMananger->Spend(protobuf::SHIELD);
  ElementAt<AttackPropElement_Shield>(0).LaunchElement(launch);
}

void LaunchPropManagerShiled::PlayHitShield() {
  ElementAt<AttackPropElement_Shield>(0).PlayHitShiled();
}

void LaunchPropManagerPoison::InitPropElements() {
  constexpr int kOutfieldPlayers = 5;
  FillPool("NotToBundle/AttackPropElements/Pr_poison", kOutfieldPlayers);
}

void LaunchPropManagerPoison::LaunchElements(const protobuf::LaunchPoisonInfo& launch) {
  m_propAllMananger->Spend(protobuf::POISON);
  // The clouds may change victims, and none may be left running backwards.
  for (size_t i = 0; i < arrayPropElement.size(); ++i) {
    ElementAt<AttackPropElement_Poison>(i).DestroyPoison();
  }

  const MatchManager& match = MatchManager::Instance();
  size_t cloud = 0;
  for (const auto& player : match.PlayersOf(!isRedTeam)) {
    if (player->aiPlayer->IsGoalKeeper()) continue;
    // A protected player costs the other side its shield but uses up no cloud: with five outfield
    // players and one of them protected, four clouds are launched. Victims beyond the size of the
    // pool are passed over.
    if (std::ranges::count(launch.listprotectplayers(), player->playerID) > 0) {
      match.AttackManagerOf(!isRedTeam)->shieldManager->PlayHitShield();
    } else if (cloud < arrayPropElement.size()) {
      ElementAt<AttackPropElement_Poison>(cloud++).LaunchElement(player, launch.f_destorytime());
    }
  }
}

void LaunchPropManagerIceDoor::InitPropElements() {
  FillPool("NotToBundle/AttackPropElements/Pr_IceDoor", 1);
}

void LaunchPropManagerIceDoor::LaunchElements(const protobuf::PropLaunchInfoBase& launch) {
  m_propAllMananger->Spend(protobuf::ICE_DOOR);
  ElementAt<AttackPropElement_IceDoor>(0).LaunchElement(launch);
}

void LaunchPropManagerIceDoor::PlayExplosion(Vec3 point) {
  ElementAt<AttackPropElement_IceDoor>(0).PlayExplosionIce(point);
}

}  // namespace soccer
