/*
 * Sets up a player's body in the scene and offers the basic operations on it: commands, movement,
 * colour and sound. Init adds the animator, collider and rigid body, registers the controller
 * under its playerID and calls RegistActorBehaviours. Handlers sit in two tables keyed by command
 * id, one for byte strings and one for std::any objects, and the two Execute methods look them up
 * there. The move target is a scene object of its own, so CreateTsTarget must run before any
 * SetMoveTsTargetPos.
 */
#include <array>
#include <unordered_map>

#include "actionstates/actor_state_name.h"
#include "actionstates/anim_param_key.h"
#include "actors/actor_controller_ex.h"
#include "actors/actor_dummy_points.h"
#include "actors/actor_tools.h"
#include "actors/player_behaviour_manager.h"
#include "actors/player_move_target.h"
#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "foundation/sounds_manager.h"
#include "foundation/tools/scene_objects.h"

namespace soccer {
namespace {

using Base = ZOR_ActorControllerBase;
using Sound = ENUM_AUDIO_KEY;

constexpr Color kGreyedOut{0.4f, 0.4f, 0.4f, 1};

void ShapeCapsule(engine::CapsuleCollider& capsule, float radius, float height, float centre) {
  capsule.radius = radius;
  capsule.height = height;
  capsule.center = {0, centre, 0};
}

// Maps each hash back to its name. The values are views into ActorStateName::arrayName and own no
// text. When two entries share a hash, the first stays and the second is logged.
std::unordered_map<int, std::string_view> GetAnimStateHashNameDictionary() {
  std::unordered_map<int, std::string_view> names;
  for (const std::string_view name : ActorStateName::arrayName) {
    if (!names.emplace(engine::HashName(name), name).second) {
      VormDebug::LogError("重复动画：{}", name);
    }
  }
  return names;
}

// A copy of the handler runs, because what it sets off may refill the table.
template <class Handlers, class Payload>
void Dispatch(const Handlers& handlers, Enum_CommondID id, int actionType, const Payload& payload) {
  const auto found = handlers.find(id);
  // A command without a handler is logged and dropped; the caller is not told.
  if (found == handlers.end()) return VormDebug::LogError("没有注册这条行为：{}", CommandName(id));
  Call(found->second, actionType, payload);
}

}  // namespace

// playerID must be set before this runs, because the controller is registered under it.
void Base::Init() {
  Object& model = GetObject();
  model.SetTag("Player");
  CommonTool::SetLayName(model, "Player");
  m_transform = model;
  animator = model.GetOrAddComponent<engine::Animator>();

  actorDummyPoints = model.AddComponent<ActorDummyPoints>();
  actorDummyPoints->SetMyPlayer(Ref(this).As<ZOR_ActorControllerEX>());
  m_capsuleCollider = model.AddComponent<engine::CapsuleCollider>();
  InitRigidbody();
  InitBigCollider();

  PlayerBehaviourManager::AddActorController(playerID, this);
  RegistActorBehaviours();
  GetRenderer();
  skinMeshRenderer = model.GetComponentInChildren<engine::SkinnedMeshRenderer>();
  for (const auto& part : model.GetComponentsInChildren<engine::Renderer>())
    part->cast_shadows = true;
}

// Kinematic and without gravity, so the body goes where the code puts it and is not pushed about
// by physics.
void Base::InitRigidbody() {
  m_rigidBody = GetObject().AddComponent<engine::RigidBody>();
  m_rigidBody->is_kinematic = true;
  m_rigidBody->use_gravity = false;
}

void Base::InitBigCollider() { ShapeCapsule(*m_capsuleCollider, 0.33f, 1.65f, 0.77f); }
// Reshapes the same capsule that Init added, so InitBigCollider undoes it.
void Base::InitSmallCollider() { ShapeCapsule(*m_capsuleCollider, 0.1f, 0.8f, 0.32f); }

void Base::AddBehaviourAction(Enum_CommondID id, BytesHandler handler) {
  // try_emplace keeps the first handler for an id and ignores later ones. To replace a handler,
  // register it earlier.
  dicBehaviourAction.try_emplace(id, std::move(handler));
}

void Base::AddBehaviourActionEX(Enum_CommondID id, ObjectHandler handler) {
  dicBehaviourActionEX.try_emplace(id, std::move(handler));
}

void Base::ExecuteBehaviourCommond(Enum_CommondID id, int actionType, const std::string& data) {
  Dispatch(dicBehaviourAction, id, actionType, data);
}

void Base::ExecuteBehaviourCommondEX(Enum_CommondID id, int actionType, const std::any& objData) {
  Dispatch(dicBehaviourActionEX, id, actionType, objData);
}

// The table is built on the first call and shared by all players. An unknown hash gives a readable
// message with the number instead of an empty string.
std::string Base::GetAnimStateHashName(int hash) {
  static const auto dicAnimStateName = GetAnimStateHashNameDictionary();
  const auto found = dicAnimStateName.find(hash);
  return found != dicAnimStateName.end() ? std::string(found->second)
                                         : fmt::format("找不到这个动画{}", hash);
}

void Base::SetPreActionName(ENUM_ANIM action) {
  if (IsDeveloperBuild()) VormDebug::Log("{}SetPreActionName:  {}", playerID, EnumName(action));
  preActionName = action;
}

void Base::SetPosition(Vec3 position) {
  // An exact zero is reported as a likely mistake, but the position is applied anyway.
  if (position == kZero) VormDebug::LogError("{}  error,位置为0", playerID);
  GetObject().SetPosition(position);
}

void Base::AddPosition(Vec3 offset) { SetPosition(Position() + offset); }

// Spawned under the match root and not under the player, so the target stays put while he runs
// towards it. It is visible in developer builds only.
void Base::CreateTsTarget(const std::string& name) {
  ts_target = engine::Spawn("NotToBundle/Prefabs/moveTarget", Match().Root());
  ts_target->SetName(name);
  for (const auto& renderer : ts_target->GetComponentsInChildren<engine::Renderer>()) {
    renderer->SetEnabled(IsDeveloperBuild());
  }
  moveTarget = ts_target->AddComponent<PlayerMoveTarget>();
}

void Base::SetMoveTsTargetPos(Vec3 position) {
  // Saved before the move. A second call in the same frame overwrites it with the first call's
  // target.
  vec3_lastFrameTargetPos = ts_target->Position();
  ts_target->SetPosition(Flat(position));
}

void Base::SetMoveTsTargetPos(Vec3 position, Vec3 forward) {
  ts_target->SetForward(forward);
  SetMoveTsTargetPos(position);
}

// A null forward leaves the target facing as it was.
void Base::SetMoveTsTargetPos(const protobuf::VECTOR3EX& position,
                              const protobuf::VECTOR3EX* forward) {
  if (forward) ts_target->SetForward(ToVector3(*forward));
  SetMoveTsTargetPos(ToVector3(position));
}

void Base::ResetAnimatorParaments() { animator->ResetParameters(); }
void Base::SetHadBall(bool hadBall) { animator->SetBool(ZOR_AnimParamKey::HadBall, hadBall); }
bool Base::HadBall() const { return animator->GetBool(ZOR_AnimParamKey::HadBall); }

// Stores a deadline: a delay of 0.5 at time 12 locks until 12.5, when the check turns false. A new
// call replaces the old deadline, even with an earlier one.
void Base::SetLockControlWithoutMove(float delay) {
  f_lockControlTimeWithoutMove = Time().Now() + delay;
}

bool Base::CheckLockControlWithoutMove() const {
  return Time().Now() < f_lockControlTimeWithoutMove;
}

void Base::GetRenderer() { render_bodys = GetObject().GetComponentsInChildren<engine::Renderer>(); }

void Base::SetColorGray(bool isGray) {
  for (const Ref<engine::Renderer>& renderer : render_bodys) {
    // The list dates from the last GetRenderer call, so entries may be empty by now and are
    // skipped.
    if (renderer) renderer->tint = isGray ? kGreyedOut : engine::colors::kWhite;
  }
}

void Base::PlaySound(Sound key, float volume) {
  SoundsManager::Instance().PlayOneShot(key, GetObject(), volume);
}

// The pick uses DecorRandom, not the GameRandom that draws the match seed, as the choice of sound
// has no effect on play.
void Base::PlayAudioPassOrShootBall(float volume) {
  static constexpr std::array kKicks = {Sound::射门1, Sound::射门2, Sound::射门3};
  PlaySound(DecorRandom().Pick(kKicks), volume);
}

void Base::PlayAudioOuch() {
  static constexpr std::array kCries = {Sound::Ouch1, Sound::Ouch2, Sound::Ouch3, Sound::Ouch4};
  PlaySound(DecorRandom().Pick(kCries));
}

// Ids 0 and 1 have their own sound; any other id plays the third.
void Base::PlayAudioHitDown(int id, float volume) {
  PlaySound(id == 0 ? Sound::撞倒1 : id == 1 ? Sound::撞倒2 : Sound::撞倒3, volume);
}

void Base::PlayMagicShoot(float volume) { PlaySound(Sound::magicShoot, volume); }
void Base::PlayAudioGKCatchBall(float volume) { PlaySound(Sound::接球1, volume); }
void Base::PlayAudioGKHitBall(float volume) { PlaySound(Sound::球被守门员挡, volume); }
void Base::PlayAudioHitByBall(float volume) { PlaySound(Sound::射门1, volume); }
void Base::PlayAudioJumpUnground() { PlaySound(Sound::JumpUnground); }
void Base::PlayAudioJump(int id) { PlaySound(id == 0 ? Sound::跳1 : Sound::跳2, 0.8f); }
void Base::PlayAudioShootOut() { PlaySound(Sound::射门1, 0.7f); }

}  // namespace soccer
