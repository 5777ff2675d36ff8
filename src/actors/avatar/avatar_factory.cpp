/*
 * Builds a player's model from a list of equipment: it loads the skin parts, merges them into one
 * skinned mesh on a skeleton and then hangs the loose props on attachment points. Assemble chains
 * these steps, either on a new skeleton or on an existing body that is stripped first. The work of
 * each step is done at once and only its result waits a frame in a Delivery, so a full assembly
 * reports after two frames. Without pictures the same path runs with empty contents, and callers
 * still get their skeleton and callbacks.
 */
#include "actors/avatar/avatar_factory.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/text.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/tools/scene_objects.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"

namespace soccer::AvatarFactory {
namespace {

using engine::Contains;
using engine::Material;
using engine::SkinnedMeshRenderer;
using engine::Texture;
using protobuf::Equipment;

// A new skeleton stands here until its owner places it.
constexpr Vec3 kOutOfSight{0, 1000, 0};

// Without pictures a player is his skeleton alone, and no art is loaded.
bool IsSeen() { return engine::Screen::Instance().HasPictures(); }

// The lowest quality level wins over the cartoon style.
int AutomaticShader() {
  if (GlobalGameSettings::QualityLevel() == 0) return kShaderLowQuality;
  return GlobalGameSettings::IsStyleCatoon() ? kShaderCartoon : kShaderNormal;
}

// A type without a case gives null, which Merge checks for before it sets a texture.
Shared<Material> MaterialFor(int shaderType) {
  switch (shaderType == kShaderAutomatic ? AutomaticShader() : shaderType) {
    case kShaderCartoon:
      return Material::Load(kCartoonMaterialPath);
    case kShaderNormal:
      return MakeShared<Material>(ConstValue::Instance().str_matNormal);
    case kShaderLowQuality:
      return MakeShared<Material>(ConstValue::Instance().str_matQualityLow);
    default:
      return nullptr;
  }
}

bool ShowsSkin(Equipment::Enum_ShopPropType slot) {
  return slot == Equipment::LegAndArm || slot == Equipment::Head || slot == Equipment::LeftArmPad ||
         slot == Equipment::RightArmPad;
}

Shared<Texture> LoadTexture(const Equipment& item, protobuf::Enum_SKINCOLOR color) {
  // Item paths are written for the colour "yellow", and that word is swapped for the name of the
  // wanted colour. A girl's head tries the recoloured GirlFace picture, then the plain recoloured
  // one, then the path as written; other skin slots start at the second step.
  if (ShowsSkin(item.proptype())) {
    const std::string recoloured =
        engine::ReplaceAll(item.texpath(), "yellow", protobuf::Enum_SKINCOLOR_Name(color));
    // A girl's head has its own paint of each face, with no beard on it.
    if (item.proptype() == Equipment::Head && Contains(item.modelpath(), "Girl")) {
      if (const Shared<Texture> texture =
              Texture::Find(engine::ReplaceAll(recoloured, "/Face", "/GirlFace")))
        return texture;
    }
    if (const Shared<Texture> texture = Texture::Find(recoloured)) return texture;
  }
  return Texture::Load(item.texpath());
}

bool IsAttachmentPoint(const Object& object) {
  return Contains(object.Name(), "Point") || Contains(object.Name(), "Dummy");
}

// An attachment point and its local place before the body was stripped, for CombineCharacter to
// restore.
struct KeptPoint {
  Ref<Object> point;
  Vec3 position;
  Quat rotation;
};

// Leaves only the bones and the attachment points, and tells where the points were.
std::vector<KeptPoint> Undress(Object& model) {
  std::vector<KeptPoint> points;
  for (const Ref<Object>& object : model.Child(0)->Tree(Hidden::kInclude)) {
    if (!object) continue;  // It went with its parent.
    // Tested before the bone name, because a point such as "leftBallPoint" has no "Bip" in its
    // name and would be destroyed below. Anything that is neither goes, together with all that
    // hangs under it.
    if (IsAttachmentPoint(*object)) {
      points.push_back({object, object->LocalPosition(), object->LocalRotation()});
    } else if (!Contains(object->Name(), "Bip")) {
      DestroyNow(object);
    }
  }
  return points;
}

// Copies the given object only if it has children; an empty or childless one gives the standard
// skeleton.
Ref<Object> NewSkeleton(Ref<Object> like) {
  const Ref<Object> root =
      Instantiate(like && like->ChildCount() > 0 ? like : AssetsFactory::Load(kSkeletonPath));
  root->SetPosition(kOutOfSight);
  return root;
}

// Pieces, textures and materials are filled in step, one entry for each renderer and not for each
// part, so that one index fits all three. A part with two renderers adds two entries.
void Merge(SkinnedMeshRenderer& whole, const Contents& parts, bool isMergeSubMeshs, int maxSize) {
  std::vector<engine::SkinnedPiece> pieces;
  std::vector<Shared<Texture>> textures;
  whole.materials.clear();
  for (const PropResources& part : parts) {
    if (!part.go) continue;
    for (const auto& renderer : part.go->GetComponentsInChildren<SkinnedMeshRenderer>()) {
      pieces.push_back({renderer});
      // A part without a texture gets a small white one, so that it still has an area in the atlas
      // and the indices stay aligned.
      textures.push_back(
          part.tex ? part.tex : MakeShared<Texture>(engine::Bitmap(8, 8, {255, 255, 255, 255})));
      whole.materials.push_back(part.material);
      if (part.material) part.material->SetMainTexture(part.tex);
    }
  }
  // With nothing to wear, the old mesh has to go, or a stripped body would still be drawn in its
  // former clothes.
  if (pieces.empty()) {
    whole.mesh = nullptr;
    return;
  }
  if (isMergeSubMeshs) {
    const engine::Atlas atlas = engine::PackAtlas(textures, maxSize);
    atlas.texture->keep_pixels = false;  // only ever drawn, and large: twelve a match
    for (size_t i = 0; i < pieces.size(); ++i) pieces[i].uv_area = atlas.areas.at(i);
    // The merged mesh is drawn with a single material, so the first piece's material serves them
    // all. Its own texture, set in the loop above, gives way to the atlas.
    whole.materials.resize(1);
    if (whole.SharedMaterial()) whole.SharedMaterial()->SetMainTexture(atlas.texture);
  }
  engine::MergeSkinnedMeshes(whole, pieces, isMergeSubMeshs);
  whole.cast_shadows = true;
}

// Empty for an item that does not hang.
Ref<Object> PointFor(Equipment::Enum_ShopPropType slot, Ref<Object> model) {
  switch (slot) {
    case Equipment::Hair:
    case Equipment::HeadWear:
      return model->FindDeep("CapDummy");
    // Wristbands hang on the model itself, not on a bone of the arm.
    case Equipment::LeftWristband:
    case Equipment::RightWristband:
      return model;
    case Equipment::Cloak: {
      const Ref<Object> chest = model->FindDeep("Bip001 Spine2");
      // Undress keeps this point because of its name, so a body that is dressed again finds the
      // one it had.
      if (const Ref<Object> point = chest->Find("BodyPoint")) return point;
      const Ref<Object> point = Object::Create("BodyPoint", chest);
      point->SetLocalEulerAngles({270, 90, 0});
      return point;
    }
    default:
      return nullptr;
  }
}

void HangProps(Ref<Object> model, const Items& items, int layer, int shaderType) {
  for (const Equipment& item : items) {
    const Ref<Object> point = PointFor(item.proptype(), model);
    // PointFor comes first, so a cloak's point is made even when no prop is loaded.
    if (!point || !IsSeen()) continue;
    const Ref<Object> asset = AssetsFactory::Load(item.modelpath());
    if (!asset) continue;
    const Ref<Object> prop = CommonTool::AddGameObjectAtParent(point, Instantiate(asset));
    for (const auto& renderer : prop->GetComponentsInChildren<engine::Renderer>()) {
      renderer->SetMaterial(MaterialFor(shaderType));
      renderer->OwnMaterial()->SetMainTexture(Texture::Load(item.texpath()));
      renderer->cast_shadows = true;
    }
    CommonTool::SetLayChildrens(prop, layer);
  }
}

// Hands a model over a frame later. Each step of each assembly has its own, so they may overlap,
// and it keeps a model that has no owner yet through a change of scene.
class Delivery : public Component {
 public:
  // A model without an owner is parked under the delivery's object, which outlives the scene. An
  // owned one stays where it is, and its owner may destroy it during the wait.
  static void Send(Ref<Object> model, bool isOwned, ModelReady onFinish, Action<> callBack) {
    const Ref<Object> factory = Object::Create("AvatarFactory");
    factory->KeepAcrossScenes();
    if (!isOwned) model->SetParent(factory);
    const Ref<Delivery> delivery = factory->AddComponent<Delivery>();
    delivery->Start(delivery->HandOver(model, std::move(onFinish), std::move(callBack)));
  }

 private:
  Sequence HandOver(Ref<Object> model, ModelReady onFinish, Action<> callBack) {
    co_await NextFrame();
    // The model may be gone by now, or may have been moved to another parent. Only one still
    // parked here is released, and this must precede the next line, which would destroy it along
    // with its parent.
    if (model && model->IsUnder(GetObject())) model->SetParent(nullptr);
    // This destroys the component itself, so the lines after it use only the parameters and no
    // member.
    DestroyNow(&GetObject());
    Call(onFinish, model);
    Call(callBack);
  }
};

// With isCreateNew false, oldBody is redressed in place and counts as owned in both deliveries.
void Assemble(Ref<Object> oldBody, bool isCreateNew, const Items& listShop,
              protobuf::Enum_SKINCOLOR color, int maxSize, int number, ModelReady onFinish,
              int layer, Action<> callBack, int shaderType) {
  // Captures by value, because it runs a frame later, when Assemble has returned. The model
  // reaches it released from the first delivery and is parked again by the second.
  const auto finish = [=](Ref<Object> model) {
    if (model) HangProps(model, listShop, layer, shaderType);
    Delivery::Send(model, !isCreateNew, onFinish, callBack);
  };
  SetCharacterWithSkinPropAync(listShop, oldBody, color, isCreateNew, true, maxSize, number, finish,
                               layer, shaderType);
}

}  // namespace

// The model arrives with no parent and far above the scene, so onFinish has to place it and take
// it over.
void CreateCharacterAsyn(const Items& listShop, protobuf::Enum_SKINCOLOR color, int maxSize,
                         int PlayerNumber, ModelReady onFinish, int layer, Action<> callBack,
                         int shaderType) {
  Assemble(nullptr, true, listShop, color, maxSize, PlayerNumber, std::move(onFinish), layer,
           std::move(callBack), shaderType);
}

// The old body is stripped and merged again before this returns; its props and the callbacks
// follow later. An empty oldBody logs an error, and onFinish then receives an empty model.
void ChangeOldCharacterAsyn(Ref<Object> oldBody, const Items& listShop,
                            protobuf::Enum_SKINCOLOR color, int maxSize, int PlayerNumber,
                            ModelReady onFinish, int layer, Action<> callBack, int shaderType) {
  Assemble(oldBody, false, listShop, color, maxSize, PlayerNumber, std::move(onFinish), layer,
           std::move(callBack), shaderType);
}

void SetCharacterWithSkinPropAync(const Items& listShop, Ref<Object> oldBody,
                                  protobuf::Enum_SKINCOLOR color, bool isCreateNew,
                                  bool isMergeSubMeshs, int maxSize, int playerNumber,
                                  ModelReady onFinish, int layer, int shaderType) {
  // Empty contents still go through the merge, which then clears the mesh.
  const Contents contents =
      IsSeen() ? GetAvatarSkinBodyContent(listShop, color, shaderType, playerNumber) : Contents();
  CombineCharacterAync(oldBody, contents, isCreateNew, isMergeSubMeshs, maxSize,
                       std::move(onFinish), layer);
}

void SetCharacterWithPointsPropAync(Ref<Object> bodyRoot, const Items& listShop,
                                    ModelReady onFinish, int layer, Action<> callBack,
                                    int shaderType) {
  // The props are on the body when this returns. An empty body gets none, but both callbacks are
  // still called.
  if (bodyRoot) HangProps(bodyRoot, listShop, layer, shaderType);
  Delivery::Send(bodyRoot, true, std::move(onFinish), std::move(callBack));
}

void SetPointsPropAync(Ref<Object> bodyRoot, const Items& listShop, ModelReady onFinish, int layer,
                       Action<> callBack, int shaderType) {
  SetCharacterWithPointsPropAync(bodyRoot, listShop, std::move(onFinish), layer,
                                 std::move(callBack), shaderType);
}

Contents GetAvatarSkinBodyContent(const Items& listShop, protobuf::Enum_SKINCOLOR color,
                                  int shaderType, int playerNumber) {
  const bool wearsGloves = std::ranges::count(listShop, Equipment::Gloves, &Equipment::proptype);
  Contents contents;
  for (const Equipment& item : listShop) {
    const auto slot = item.proptype();
    // Relies on the order of the enum: the slots merged into the body are numbered below SkinProp.
    // Props that hang are chosen by PointFor instead.
    if (slot >= Equipment::SkinProp) continue;
    // Under gloves the limbs come from the model without hands: "LegAndArm" in the path becomes
    // "LegAndArmNoHands". The texture path stays the same.
    const std::string modelPath =
        slot == Equipment::LegAndArm && wearsGloves
            ? engine::ReplaceAll(item.modelpath(), "LegAndArm", "LegAndArmNoHands")
            : item.modelpath();
    contents.push_back(
        {slot, AssetsFactory::Load(modelPath),
         CheckMergeNumberToTex(LoadTexture(item, color), slot, playerNumber, item.propid()),
         MaterialFor(shaderType)});
  }
  return contents;
}

// Merge writes textures into the materials and CombineCharacter destroys the part objects, so both
// work on these copies and leave the loaded assets intact. Textures are still shared.
Contents GetInstantiateAvatarList(const Contents& listAvatarContant) {
  Contents copies = listAvatarContant;
  for (PropResources& copy : copies) {
    if (copy.go) copy.go = Instantiate(copy.go);
    if (copy.material) copy.material = MakeShared<Material>(*copy.material);
  }
  return copies;
}

// The object and the texture are fresh copies, which belong to the caller. The material stays
// empty, and a model that fails to load leaves an empty object in the result.
PropResources GetAvataResourcesByShopItem(const Equipment& item) {
  const Ref<Object> model = AssetsFactory::Load(item.modelpath());
  const Shared<Texture> texture = Texture::Load(item.texpath());
  return {item.proptype(), model ? Instantiate(model) : nullptr,
          texture ? MakeShared<Texture>(texture->Pixels()) : nullptr, nullptr};
}

Contents GetAvataResourcesByShopItemList(const Items& listShopItem) {
  Contents contents;
  for (const Equipment& item : listShopItem) contents.push_back(GetAvataResourcesByShopItem(item));
  return contents;
}

void DebugError(Ref<Object> go) { VormDebug::LogError("{}", go ? go->Name() : "null"); }

// Does the whole merge in one call. The layer is set on the root, and the result is the new
// skeleton or bodyRoot itself.
Ref<Object> CombineCharacter(Ref<Object> bodyRoot, const Contents& contents, bool isCreateNew,
                             bool isMergeSubMeshs, int maxSize, int layer) {
  if (!isCreateNew && !bodyRoot) {
    VormDebug::LogError("error:don't have bonesRoot!");
    return nullptr;
  }
  const Ref<Object> root = isCreateNew ? NewSkeleton(bodyRoot) : bodyRoot;
  // Stripping has to come before the merge, so that leftovers of the old outfit are gone when the
  // new parts go on. A new skeleton has nothing to strip or restore.
  const std::vector<KeptPoint> points = isCreateNew ? std::vector<KeptPoint>() : Undress(*root);
  root->SetName("Character");
  root->SetLayer(layer);

  const Contents parts = GetInstantiateAvatarList(contents);
  Merge(*root->GetOrAddComponent<SkinnedMeshRenderer>(), parts, isMergeSubMeshs, maxSize);
  // The copies were needed only as sources for the merge and would otherwise stay in the scene.
  for (const PropResources& part : parts) DestroyNow(part.go);

  // Restored last, so that the ball, head and body points end where they were whatever happened to
  // them in between.
  for (const auto& [point, position, rotation] : points) {
    point->SetLocalPosition(position);
    point->SetLocalRotation(rotation);
  }
  return root;
}

// CombineCharacter runs while the arguments are evaluated, so an existing body has already changed
// when this returns; only the report waits a frame.
void CombineCharacterAync(Ref<Object> bodyRoot, const Contents& contents, bool isCreateNew,
                          bool isMergeSubMeshs, int maxSize, ModelReady onFinish, int layer) {
  Delivery::Send(CombineCharacter(bodyRoot, contents, isCreateNew, isMergeSubMeshs, maxSize, layer),
                 !isCreateNew, std::move(onFinish), nullptr);
}

// Reuses an Animator that is already there, so a later call swaps the controller. The same object
// comes back, which lets calls be chained.
Ref<Object> AddAnimatorController(Ref<Object> go, const std::string& resoucesPath,
                                  bool /*applyRootMotion*/) {
  go->GetOrAddComponent<engine::Animator>()->SetController(
      engine::LoadAnimatorController(resoucesPath));
  return go;
}

}  // namespace soccer::AvatarFactory
