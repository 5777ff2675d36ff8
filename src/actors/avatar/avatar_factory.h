#pragma once

#include <string>
#include <vector>

#include "foundation/vocabulary.h"
#include "proto/enums.pb.h"
#include "proto/items.pb.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace soccer {

// One item on its way into a model.
struct PropResources {
  protobuf::Equipment::Enum_ShopPropType propType{};
  Ref<Object> go;  // the model asset; in a working copy, an instance of it
  Shared<engine::Texture> tex;
  Shared<engine::Material> material;  // may be empty
};

// Assembles a player's model from the items he wears: the body parts become one skinned mesh on one
// skeleton with one texture, and hair, hats and cloaks hang on the skeleton's points.
// Assemblies may overlap and always call back: a part whose art is missing is reported and left
// out. When the game runs without pictures a model is its skeleton alone.
namespace AvatarFactory {

using Items = std::vector<protobuf::Equipment>;
using Contents = std::vector<PropResources>;
using ModelReady = Action<Ref<Object>>;

// The bare skeleton that every model is built on.
inline constexpr char kSkeletonPath[] = "NotToBundle/Prefabs/PlayerSkeleton";
inline constexpr char kCartoonMaterialPath[] = "NotToBundle/Materials/Skin";
inline constexpr int kNoNumber = -1;

// Values of shaderType. The automatic choice follows the quality and style settings.
inline constexpr int kShaderAutomatic = -1;
inline constexpr int kShaderCartoon = 0;
inline constexpr int kShaderNormal = 1;
inline constexpr int kShaderLowQuality = 2;

// Builds a new model over a few frames, then calls onFinish and callBack; either may be empty. The
// model stands out of sight, at height 1000, until its owner places it. maxSize is the side of its
// texture in pixels.
void CreateCharacterAsyn(const Items& listShop, protobuf::Enum_SKINCOLOR color, int maxSize,
                         int PlayerNumber, ModelReady onFinish, int layer = 0,
                         Action<> callBack = nullptr, int shaderType = kShaderAutomatic);
// The same for an existing model, whose meshes and props are replaced. If it is destroyed
// meanwhile, onFinish gets an empty one.
void ChangeOldCharacterAsyn(Ref<Object> oldBody, const Items& listShop,
                            protobuf::Enum_SKINCOLOR color, int maxSize, int PlayerNumber,
                            ModelReady onFinish, int layer = 0, Action<> callBack = nullptr,
                            int shaderType = kShaderAutomatic);

// The two halves of an assembly, each ending a frame later: the body, then the hung props.
void SetCharacterWithSkinPropAync(const Items& listShop, Ref<Object> oldBody,
                                  protobuf::Enum_SKINCOLOR color, bool isCreateNew,
                                  bool isMergeSubMeshs, int maxSize, int playerNumber,
                                  ModelReady onFinish, int layer, int shaderType);
void SetCharacterWithPointsPropAync(Ref<Object> bodyRoot, const Items& listShop,
                                    ModelReady onFinish, int layer, Action<> callBack,
                                    int shaderType);
// The same as SetCharacterWithPointsPropAync.
void SetPointsPropAync(Ref<Object> bodyRoot, const Items& listShop, ModelReady onFinish, int layer,
                       Action<> callBack, int shaderType);

// Loads the body parts among the items, in the skin colour and with the number painted on.
Contents GetAvatarSkinBodyContent(const Items& listShop, protobuf::Enum_SKINCOLOR color,
                                  int shaderType, int playerNumber);
Contents GetInstantiateAvatarList(const Contents& listAvatarContant);
// An instance of the item's model and a copy of its texture.
PropResources GetAvataResourcesByShopItem(const protobuf::Equipment& item);
Contents GetAvataResourcesByShopItemList(const Items& listShopItem);
// Logs the object's name as an error.
void DebugError(Ref<Object> go);

// Merges at once. Empty when asked to re-dress without a model.
Ref<Object> CombineCharacter(Ref<Object> bodyRoot, const Contents& contents, bool isCreateNew,
                             bool isMergeSubMeshs, int maxSize, int layer);
void CombineCharacterAync(Ref<Object> bodyRoot, const Contents& contents, bool isCreateNew,
                          bool isMergeSubMeshs, int maxSize, ModelReady onFinish, int layer);

// The digits of a number from 0 to 99.
Shared<engine::Texture> GetNumberTex(int number);
// A copy of a shirt's or shorts' texture with the number on it; any other texture as it is.
Shared<engine::Texture> CheckMergeNumberToTex(Shared<engine::Texture> origTex,
                                              protobuf::Equipment::Enum_ShopPropType shopType,
                                              int number, const std::string& propID);

// Gives the model an animator with that controller, and returns the model. Whatever the flag says,
// root motion is applied only by a state's behaviour.
Ref<Object> AddAnimatorController(Ref<Object> go, const std::string& resoucesPath,
                                  bool applyRootMotion);

}  // namespace AvatarFactory
}  // namespace soccer
