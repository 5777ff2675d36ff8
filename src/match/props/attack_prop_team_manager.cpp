/*
 * Keeps one side's stock of props and times its AI's use of them, while launchers built as
 * children of this object handle the props themselves. Stock and plan are filled together by type,
 * so a type outside the stock fails both launch checks. The checks use different clocks:
 * cool-downs go by Now(), the plan by f_currentMatchTime. Spending from the stock and striking a
 * launch from the plan are separate calls.
 */
#include "match/props/attack_prop_team_manager.h"

#include "match/match_cues.h"
#include "match/match_manager.h"

namespace soccer {
namespace {

// The gaps are those of at most this many launches; more are planned on past the final whistle.
constexpr int kMostSpread = 5;

// Evenly over the match, each up to a whole gap early or late.
std::vector<float> PlanLaunches(int amount) {
  // Three launches make the gap a quarter of the match, centred on one, two and three quarters.
  // Each shifts by up to a whole gap, so neighbours may come out in reverse order; they are used
  // in list order all the same. The clamp keeps the divisor at 1 or more.
  const float gap = kFullTime / (Clamp(amount, 0, kMostSpread) + 1);
  std::vector<float> times;
  for (int i = 1; i <= amount; ++i) times.push_back(i * gap + GameRandom().Range(-gap, gap));
  return times;
}

}  // namespace

template <class Launcher>
Ref<Launcher> AttackPropTeamManager::AddLauncher(const char* name) {
  const Ref<Launcher> launcher = Object::Create(name, GetObject())->AddComponent<Launcher>();
  launcher->SetIsRedTeam(this, isRedTeam);
  return launcher;
}

void AttackPropTeamManager::InitPropManager(bool isRed) {
  // The side is set first, because AddLauncher passes it on.
  isRedTeam = isRed;
  bananaManager = AddLauncher<LaunchPropManagerBanana>("PropManager_banana");
  shieldManager = AddLauncher<LaunchPropManagerShiled>("PropManager_shield");
  ufoThunderManger = AddLauncher<LaunchPropManagerUFOThunder>("PropManager_ufoThuner");
  poisonManager = AddLauncher<LaunchPropManagerPoison>("PropManager_poison");
  iceDoorManager = AddLauncher<LaunchPropManagerIceDoor>("IceDoorManager_poison");
}

void AttackPropTeamManager::SetListPropAbility(const PropStock& abilities) {
  listPropAbility = abilities;
  dicPropAbility.clear();
  dicPropLaunchTimeForAI.clear();
  for (const auto& ability : abilities) {
    // Of several entries for one type the first counts; later ones add neither stock nor plan.
    if (!dicPropAbility.emplace(ability->proptype(), ability).second) continue;
    dicPropLaunchTimeForAI[ability->proptype()] = PlanLaunches(ability->propammount());
  }
}

bool AttackPropTeamManager::CheckIsCanLaunchProp(PropType type) const {
  const auto found = dicPropAbility.find(type);
  return found != dicPropAbility.end() && found->second->propammount() > 0 &&
         MatchManager::Instance().Now() > found->second->f_lastunfreeztime();
}

bool AttackPropTeamManager::CheckAITimeCanLaunch(PropType type) const {
  const auto plan = dicPropLaunchTimeForAI.find(type);
  return plan != dicPropLaunchTimeForAI.end() && !plan->second.empty() &&
         MatchManager::Instance().timeManager.f_currentMatchTime > plan->second.front();
}

void AttackPropTeamManager::RemoveAITimeLaunch(PropType type) {
  if (!CheckAITimeCanLaunch(type)) return;
  // The check above has shown that the type has a plan with a launch in it, so there is a first
  // one to erase.
  std::vector<float>& plan = dicPropLaunchTimeForAI.at(type);
  plan.erase(plan.begin());
}

void AttackPropTeamManager::Spend(PropType type) {
  const auto found = dicPropAbility.find(type);
  if (found != dicPropAbility.end())
    found->second->set_propammount(found->second->propammount() - 1);
}

void AttackPropTeamManager::SetFreezePropLaunch(bool isFreeze) {
  isPropFreeze = isFreeze;
  TellAllWindows(WndMessaeID::Joystick冻结或解开冻结道具按钮, {isFreeze});
}

void AttackPropTeamManager::SetHideAllProp() {
  for (const auto& launcher : GetObject().GetComponentsInChildren<LaunchPropManagerBase>()) {
    launcher->SetHideAllProp();
  }
}

void AttackPropTeamManager::DestroyPropByDeadTime() {
  // Shields, poison and ice doors are not touched here.
  bananaManager->DestroyPropByDeadTime();
  ufoThunderManger->DestroyPropByDeadTime();
}

}  // namespace soccer
