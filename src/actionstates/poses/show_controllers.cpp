// The controllers of a player off the pitch: in the portrait studio, on a card and in a preview.

#include "actionstates/controller/player_clips.h"
#include "actionstates/poses/player_poses.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "proto/items.pb.h"

namespace soccer {
namespace {

using engine::AnimatorGraph;
using engine::AnimatorState;
using engine::ParameterType;
using player_clips::Looping;
using player_clips::Once;

AnimatorGraph OnShow(std::string name, engine::AnimatorParameter parameter,
                     std::vector<AnimatorState> states) {
  return {.name = std::move(name),
          .parameters = {std::move(parameter)},
          .states = std::move(states),
          .bone_prefix = "Bip001",
          .chest_bone = "Bip001 Spine2",
          .head_bone = "Bip001 Head",
          .pose = PlayerPoses(),
          .cross_fade = 0.2f};
}

// The studio asks for pose 13, and it is the only one: the picture is taken too soon for a fade.
AnimatorGraph PortraitGraph() {
  return OnShow("of the portraits", {"PoseType", ParameterType::kFloat},
                {{.name = "Portrait", .clips = Looping(60)}});
}

// "PoseType" is the kind of an item that he has just put on, and he shows it off once.
AnimatorGraph ShopGraph() {
  using Item = protobuf::Equipment;
  const struct {
    const char* state;
    std::vector<int> kinds;
  } gestures[] = {
      {"ShowHead", {Item::Head, Item::Hair, Item::HeadWear}},
      {"ShowKit", {Item::Cloth, Item::Trousers}},
      {"ShowBoots", {Item::Shoes, Item::LeftLegPad, Item::RightLegPad, Item::Ball}},
      {"ShowHands",
       {Item::Gloves, Item::LeftArmPad, Item::RightArmPad, Item::LeftWristband,
        Item::RightWristband}},
      {"ShowBack", {Item::Cloak}},
      {"ShowStrength", {Item::EnergyDrinks, Item::VIPCard, Item::AttackProp}},
  };

  AnimatorGraph graph = OnShow("of the shop", {"PoseType", ParameterType::kInteger},
                               {{.name = "OnShow", .clips = Looping(240)}});
  for (const auto& [state, kinds] : gestures) {
    graph.states.push_back({.name = state,
                            .behaviours = {engine::BehaviourNamed("ShopPos")},
                            .clips = Once(110),
                            .routes = {{"end", "OnShow"}}});
    for (const int kind : kinds) {
      graph.from_any_state.push_back({"PoseType == " + std::to_string(kind), state});
    }
  }
  return graph;
}

// He performs the celebration "ActionType" over and over, on the spot.
AnimatorGraph CelebrationGraph() {
  return OnShow(
      "of the previews", {"ActionType", ParameterType::kInteger},
      {{.name = "OnShow", .clips = Looping(240), .routes = {{"ActionType > 0", "Celebrate"}}},
       {.name = "Celebrate",
        .clips = player_clips::Celebrations(),
        .variant =
            [](const engine::Animator& animator) { return animator.GetInteger("ActionType"); },
        .routes = {{"end", "Breather"}}},
       {.name = "Breather", .clips = Once(45), .routes = {{"end", "OnShow"}}}});
}

[[maybe_unused]] const bool kRegistered =
    engine::RegisterAnimatorGraph("NotToBundle/UI/Animator/PoseAnimatorController",
                                  PortraitGraph) &&
    engine::RegisterAnimatorGraph("NotToBundle/UI/Animator/ShopAnimatorController", ShopGraph) &&
    engine::RegisterAnimatorGraph("AssetToBundle/Animator/CaculateAnimator", CelebrationGraph);

}  // namespace
}  // namespace soccer
