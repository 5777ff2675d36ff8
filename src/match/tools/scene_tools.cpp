/*
 * Turns settings and item data into things seen in the scene: a direction, a scale, a debug marker
 * and a ball. The functions do not call one another and keep no state of their own. Only the ball
 * needs the helper, which gives each of its renderers a new material chosen by quality level and
 * style.
 */
#include "match/tools/scene_tools.h"

#include <algorithm>

#include <fmt/format.h>

#include "actors/input/input_joy_stick_base.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/game_preferences.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/shop_datas.h"
#include "proto/items.pb.h"

namespace soccer::GameCommonTool {
namespace {

// Quality level 0 is tested first and so overrides the style. The last branch copies the loaded
// material, so that the texture set later does not change the loaded one.
Shared<engine::Material> NewBallMaterial() {
  const ConstValue& constants = ConstValue::Instance();
  if (GlobalGameSettings::QualityLevel() == 0) {
    return MakeShared<engine::Material>(constants.str_matQualityLow);
  }
  if (!GlobalGameSettings::IsStyleCatoon()) {
    return MakeShared<engine::Material>(constants.str_matNormal);
  }
  return MakeShared<engine::Material>(*engine::Material::Load("NotToBundle/Materials/Skin"));
}

}  // namespace

Vec3 GetLeftStickDirectionInWorld(Ref<InputJoyStickBase> joystick) {
  const Vec2 stick = joystick->GetLeftStickValue();
  // A zero vector has no direction to normalize. For any other value the length is dropped: a half
  // push gives the same result as a full one.
  if (stick == Vec2(0)) return kZero;
  return engine::Camera::Main()->GetObject().TransformDirection(
      Normalized(Vec3(stick.x, 0, stick.y)));
}

// Heights outside the range are clamped: 165 gives 0.9, 183 gives 1.03 and 200 gives 1.1.
Vec3 GetPlayerScaleByHeight(int height) {
  return Vec3(0.9f + (Clamp(height, 170, 190) - 170) * 0.01f);
}

void ShowTestPoint(Vec3 pos, Color color, float delayTime, const std::string& name, float size) {
  if (!GamePreferences::Instance().isShowTestPoint) return;
  const Ref<Object> marker =
      Instantiate(AssetsFactory::Load("NotToBundle/Prefabs/moveTarget"), pos, kNoRotation);
  marker->SetLocalScale(Vec3(size));
  marker->SetName(
      name.empty() ? fmt::format("({:.1f}, {:.1f}, {:.1f})  {}", pos.x, pos.y, pos.z, Time().Now())
                   : name);
  marker->GetComponentInChildren<engine::Renderer>()->OwnMaterial()->SetColor("_Color", color);
  if (delayTime > 0) Destroy(marker, delayTime);
}

Ref<Object> GetBallGameObject(int propid) {
  const int id = std::max(propid, ConstValue::Instance().i_defaultBallID);
  const protobuf::Equipment& item = ShopDatas::DicEquipment().at(std::to_string(id));
  const Ref<Object> model = Instantiate(AssetsFactory::Load(item.modelpath()));
  for (const auto& renderer : model->GetComponentsInChildren<engine::MeshRenderer>()) {
    const Shared<engine::Material> material = NewBallMaterial();
    // Id 0 keeps the model's own texture, which must be read before SetMaterial replaces the
    // material that holds it.
    material->SetMainTexture(id == 0 ? renderer->SharedMaterial()->MainTexture()
                                     : AssetsFactory::Load<engine::Texture>(item.texpath()));
    renderer->SetMaterial(material);
  }
  return model;
}

}  // namespace soccer::GameCommonTool
