#pragma once

#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/curve.h"
#include "engine/render/renderer.h"

namespace engine {

// Where particles are born, and which way they set out. The axis is the object's y.
//   kSphere: inside `radius`, outwards.       kCone: on a disc, within `spread` degrees of the
//   axis. kRing: on a circle, outwards and `spread` degrees up.     kBox: inside `box`, as kCone.
ENGINE_ENUM(EmitterShape, kSphere, kCone, kRing, kBox);
// kFlat lies on the ground; kTumbling flutters like paper.
ENGINE_ENUM(ParticleFacing, kCamera, kFlat, kTumbling);

// Small textured squares: <Particles material="..." burst="30" speed="2 5" lifetime="0.4 0.8"/>.
// A pair of numbers is a range to draw from. Without pictures it only keeps time.
class ParticleSystem : public Renderer {
 public:
  bool play_on_show = true;
  bool looping = true;
  float duration = 1;  // of one round of emission
  float rate = 0;      // particles a second
  int burst = 0;       // at the start of each round
  // Off: the particles move with the object.
  bool world_space = true;
  bool unscaled_time = false;

  EmitterShape shape = EmitterShape::kSphere;
  float radius = 0;
  float spread = 20;
  Vec3 box{1};

  Vec2 lifetime{1};
  Vec2 speed{1};
  Vec2 size{0.2f};
  Vec2 spin{0};       // degrees a second
  float gravity = 0;  // downwards, metres a second squared
  float drag = 0;     // per second
  float orbit = 0;    // degrees a second about the axis
  ParticleFacing facing = ParticleFacing::kCamera;
  // Lengthens a particle along its path by this many seconds of travel.
  float stretch = 0;

  // Each particle takes one of these, and is multiplied by `end_color` as it ages.
  std::vector<Color> colors;
  Color end_color;
  // Factors over a life from 0 to 1.
  Curve size_over_life{{0, 1}};
  Curve alpha_over_life{{0, 1}, {0.6f, 1}, {1, 0}};

  // These three also reach the systems below this object. Play leaves a looping one alone.
  void Play();
  // Living particles finish.
  void Stop();
  void Clear();
  bool IsPlaying() const { return playing_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  Bounds WorldBounds() const override;
  const Mesh* Geometry(const Mat4& eye) override;
  Mat4 Placement() const override { return Mat4(1); }
  void DescribeFields(FieldList& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    Color color;
    float size, angle, spin, age, lifetime;
  };

  void Begin();
  void Emit(int count);
  void Move(float seconds);
  Vec3 InWorld(const Vec3& position) const;

  std::vector<Particle> particles_;
  Mesh quads_;
  Vec3 last_position_{0};
  bool playing_ = false;
  bool burst_due_ = false;
  float round_time_ = 0;
  float owed_ = 0;
};

}  // namespace engine
