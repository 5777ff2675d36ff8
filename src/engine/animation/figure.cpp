/*
 * Poses an animator's bones for one picture and puts them back afterwards. The constructor walks
 * the objects into a skeleton and a parallel list, so joint i of a pose belongs to bones_[i].
 * Strike samples the clip, turns the pose towards a look target if there is one, blends it with
 * the last picture and writes it to the objects, noting each old placement in displaced_. Rest
 * restores from those notes and has to run before the next Strike: otherwise the posed placement
 * is noted too and, being later in the list, wins.
 */
#include "engine/animation/figure.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/playback.h"
#include "engine/core/clock.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

// A picture older than this is no place to fade from.
constexpr int kFreshFrames = 10;

}  // namespace

Figure::Figure(Object& root, const AnimatorGraph& graph) : root_(root), graph_(graph) {
  AddBones(root, Skeleton::kNoBone);
}

void Figure::AddBones(const Object& object, int parent) {
  for (const auto& child : object.ChildList()) {
    const std::string& name = child->Name();
    // A skipped object takes everything below it along, as the walk does not go into it.
    if (!name.starts_with(graph_.bone_prefix) || std::ranges::count(graph_.sockets, name)) continue;
    bones_.emplace_back(child.get());
    AddBones(*child, skeleton_.Add(name, parent, {child->LocalPosition(), child->LocalRotation()}));
  }
}

bool Figure::Intact() const {
  return !bones_.empty() && !std::ranges::count(bones_, Ref<Object>());
}

Pose Figure::Sample(const Animator& animator, const Playback& playback) const {
  Pose pose(skeleton_);
  const Clip& clip = playback.CurrentClip();
  if (const PoseSource* source = (clip.pose ? clip.pose : graph_.pose).get()) {
    source->Sample({animator, playback.State(), clip, playback.Info().variant, playback.ClipTime()},
                   pose);
  }
  if (clip.mirrored) pose.Mirror();
  return pose;
}

// Fading from the last picture, not from the last clip, stays smooth when a fade is cut short.
void Figure::CrossFade(const Playback& playback, Pose& pose) {
  if (Time().Frame() - last_drawn_frame_ > kFreshFrames) {
    last_drawn_.reset();
    fading_from_.reset();
  }
  if (playback.Entries() != last_drawn_entry_) fading_from_ = last_drawn_;
  // With a fade of 0.2 s, progress 0.05 s after entry is about 0.38, so the old picture weighs
  // 0.62. A fade of 0 fails the test and is never divided by.
  if (fading_from_ && playback.SinceEntry() < graph_.cross_fade) {
    const float progress = Eased(Ease::kOutSine, playback.SinceEntry() / graph_.cross_fade);
    pose.BlendTowards(*fading_from_, 1 - progress);
  }
  last_drawn_ = pose;
  last_drawn_entry_ = playback.Entries();
  last_drawn_frame_ = Time().Frame();
}

void Figure::Strike(const Animator& animator, Playback& playback) {
  Pose pose = Sample(animator, playback);
  // Cleared first, so that a look from an earlier picture does not linger.
  look_.reset();
  playback.AskWhereToLook();
  if (look_) {
    pose.LookAt(skeleton_.Find(graph_.chest_bone), skeleton_.Find(graph_.head_bone),
                root_.InverseTransformPoint(look_->point), look_->weights);
  }
  CrossFade(playback, pose);

  // The sockets hang on bones, but are where the rules put them whatever the bones do.
  std::vector<Displaced> sockets;
  // Read before any bone moves, since moving a bone carries its sockets along.
  for (const Ref<Object>& socket : playback.SocketObjects()) {
    if (socket) sockets.push_back({socket, {socket->Position(), socket->Rotation()}});
  }
  for (int i = 0; i < static_cast<int>(bones_.size()); ++i) {
    Displace(bones_[i]);
    bones_[i]->SetLocalPosition(pose.Local(i).position);
    bones_[i]->SetLocalRotation(pose.Local(i).rotation);
  }
  for (const auto& [socket, world] : sockets) {
    Displace(socket);
    socket->SetPosition(world.position);
    socket->SetRotation(world.rotation);
  }
}

void Figure::Displace(const Ref<Object>& object) {
  displaced_.push_back({object, {object->LocalPosition(), object->LocalRotation()}});
}

void Figure::Rest() {
  for (const auto& [object, local] : displaced_) {
    if (!object) continue;
    object->SetLocalPosition(local.position);
    object->SetLocalRotation(local.rotation);
  }
  displaced_.clear();
}

}  // namespace engine
