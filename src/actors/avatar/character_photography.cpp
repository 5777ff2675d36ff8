/*
 * Takes portraits one at a time on a single hidden stage. A request joins a queue; its model is
 * built over several frames, set on the stand in a pose, and photographed after a short wait.
 * Control then passes to the next request, or to a timer that destroys the stage. The request
 * under way stays at the front of the queue until its picture is taken, so the queue's length also
 * tells whether work is running.
 */
#include "actors/avatar/character_photography.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/tools/captures.h"
#include "foundation/tools/menu_tools.h"
#include "foundation/tools/scene_objects.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"

namespace soccer {
namespace {

using protobuf::Equipment;

constexpr char kStudioPath[] = "NotToBundle/UI/Common/UICharacterPhotography";
constexpr char kPoseControllerPath[] = "NotToBundle/UI/Animator/PoseAnimatorController";
constexpr float kPortraitPose = 13;
constexpr float kSettlingTime = 0.05f;  // seconds for the sitter to take his pose
constexpr float kClosingTime = 2;

PerRuntime<Ref<CharacterPhotography>> instance;

bool IsInPortrait(const Equipment& item) {
  const auto slot = item.proptype();
  return slot == Equipment::Head || slot == Equipment::Cloth || slot == Equipment::Hair;
}

}  // namespace

ENGINE_COMPONENT(CharacterPhotography);

// Once the studio has destroyed itself the reference tests as empty, so the next request builds a
// new one.
CharacterPhotography& CharacterPhotography::Instance() {
  if (!*instance) {
    const Ref<Object> studio = Instantiate(AssetsFactory::Load(kStudioPath));
    studio->KeepAcrossScenes();  // Windows outlive scenes, and their cards are still waiting.
    *instance = studio->GetComponent<CharacterPhotography>();
  }
  return **instance;
}

void CharacterPhotography::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, camera, ts_PlayerPos);
}

void CharacterPhotography::OnCreate() {
  qualityLevel = GlobalGameSettings::QualityLevel();
  isStyleCatoon = GlobalGameSettings::IsStyleCatoon();
}

void CharacterPhotography::CaptureForCharacter(const AvatarFactory::Items& listEquip,
                                               protobuf::Enum_SKINCOLOR skinColor,
                                               PictureReady onSuccess, int /*posID*/,
                                               int shaderType) {
  // A studio with an empty queue has its own destruction pending, which would otherwise cut this
  // sitting short.
  CancelCalls();
  Sitting sitting{listEquip, skinColor, shaderType, std::move(onSuccess)};
  // Trousers, for instance, go no further, so their model and texture are not loaded.
  std::erase_if(sitting.items, std::not_fn(IsInPortrait));
  sittings_.push_back(std::move(sitting));
  // Only a queue that was empty needs a start; a sitting under way calls the next one when it
  // ends.
  if (sittings_.size() == 1) CallNextSitter();
}

void CharacterPhotography::CallNextSitter() {
  // The previous model leaves the stand first, or it could show in the next picture.
  DestroyNow(go_player);
  const Sitting& sitting = sittings_.front();
  AvatarFactory::CreateCharacterAsyn(
      sitting.items, sitting.skinColor, GameCommonTool::GetCharacterTexturePixels(),
      AvatarFactory::kNoNumber,
      [self = Ref(this)](Ref<Object> model) {
        // If the studio has gone by the time the model arrives, no one is left to own the model,
        // so it is destroyed here.
        self ? self->SetNewPlayerPosAnim(model) : DestroyNow(model);
      },
      ts_PlayerPos->Layer(), nullptr, sitting.shaderType);
}

void CharacterPhotography::SetNewPlayerPosAnim(Ref<Object> goNewPlayer) {
  go_player = goNewPlayer;
  const auto animator = go_player->GetOrAddComponent<engine::Animator>();
  if (!animator->Controller()) {
    AvatarFactory::AddAnimatorController(go_player, kPoseControllerPath, false);
  }
  // Keeps the pose advancing while game time is stopped, in step with the real-time wait before
  // the picture.
  animator->unscaled_time = true;
  animator->SetFloat("PoseType", kPortraitPose);
  CommonTool::AddGameObjectAtParent(ts_PlayerPos, go_player);
  Start(Caputure());
}

Sequence CharacterPhotography::Caputure() {
  co_await RealSeconds(kSettlingTime);  // Cards are shown in a paused match too.
  const ConstValue& constants = ConstValue::Instance();
  const Vec2 size(constants.i_playerImageWidth, constants.i_playerImageHeight);
  tex = CommonTool::CapturePhotoFromCamera(camera, engine::Rect{Vec2(0), size});

  // The queue moves on first: the caller may fail, or ask for another picture.
  const PictureReady deliver = std::move(sittings_.front().OnEventSuccess);
  sittings_.pop_front();
  if (sittings_.empty()) {
    // A request made from inside the callback below still cancels this.
    CallAfter(kClosingTime, [this] { DestrorySelf(); });
  } else {
    CallNextSitter();
  }
  Call(deliver, tex);
}

void CharacterPhotography::DestrorySelf() { DestroyNow(&GetObject()); }

void CharacterPhotography::ResetSetting() const {
  GlobalGameSettings::SetQualityLevel(qualityLevel);
  GlobalGameSettings::SetIsStyleCatoon(isStyleCatoon);
}

void CharacterPhotography::InitBall(Ref<Object> ballGO) {
  for (const auto& renderer : ballGO->GetComponentsInChildren<engine::MeshRenderer>()) {
    renderer->SetMaterial(GlobalGameSettings::IsStyleCatoon()
                              ? engine::Material::Load(AvatarFactory::kCartoonMaterialPath)
                              : MakeShared<engine::Material>("Lit"));
  }
}

}  // namespace soccer
