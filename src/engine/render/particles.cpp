/*
 * Simulates particles on the processor and turns them into one mesh of squares for each viewer.
 * Begin and Stop only set state; OnLateUpdate acts on it, first moving the living particles, then
 * paying out the burst and whatever the rate owes through Emit, which asks Birth for a start.
 * Positions are kept in world or object space as world_space says, and InWorld hides the
 * difference from the bounds and the drawing.
 */
#include "engine/render/particles.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/screen.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

float Within(Vec2 range) { return DecorRandom().Range(range.x, range.y); }

// A direction `tilt` degrees off the y axis, any way round it.
Vec3 OffAxis(float tilt) { return Euler(tilt, Within({0, 360}), 0) * kUp; }

Ray Birth(const ParticleSystem& system) {
  Random& random = DecorRandom();
  // Area grows with the square of the angle, so the root keeps directions from crowding the axis:
  // with a spread of 20, a draw of 0.25 gives 10 degrees, and a quarter of the particles lie
  // within half the angle.
  const Vec3 upwards = OffAxis(system.spread * std::sqrt(random.Value()));
  const Vec3 outwards = OffAxis(90);
  switch (system.shape) {
    case EmitterShape::kCone:
      return {outwards * (system.radius * std::sqrt(random.Value())), upwards};
    case EmitterShape::kRing: {
      const float rise = system.spread * kDegToRad;
      return {outwards * system.radius, outwards * std::cos(rise) + kUp * std::sin(rise)};
    }
    case EmitterShape::kBox:
      return {(Vec3{random.Value(), random.Value(), random.Value()} - 0.5f) * system.box, upwards};
    case EmitterShape::kSphere:
      break;
  }
  // An even draw of the height, not of the angle, spreads directions evenly over the sphere. The
  // cube root below does the same for depth: a draw of 0.125 gives half the radius.
  const Vec3 any = OffAxis(std::acos(Within({-1, 1})) * kRadToDeg);
  return {any * (system.radius * std::cbrt(random.Value())), any};
}

}  // namespace

ENGINE_COMPONENT(ParticleSystem);

void ParticleSystem::DescribeFields(FieldList& fields) {
  Renderer::DescribeFields(fields);
  ENGINE_FIELDS(fields, play_on_show, looping, duration, rate, burst, world_space, unscaled_time,
                shape, radius, spread, box, lifetime, speed, size, spin, gravity, drag, orbit,
                facing, stretch, colors, end_color, size_over_life, alpha_over_life);
}

void ParticleSystem::Begin() {
  if (playing_ && looping) return;
  playing_ = burst_due_ = true;
  round_time_ = owed_ = 0;
  last_position_ = GetObject().Position();
}

void ParticleSystem::Play() {
  for (const auto& system : GetObject().GetComponentsInChildren<ParticleSystem>()) system->Begin();
}

void ParticleSystem::Stop() {
  for (const auto& system : GetObject().GetComponentsInChildren<ParticleSystem>(Hidden::kInclude)) {
    system->playing_ = false;
  }
}

void ParticleSystem::Clear() {
  for (const auto& system : GetObject().GetComponentsInChildren<ParticleSystem>(Hidden::kInclude)) {
    system->particles_.clear();
  }
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (play_on_show) Begin();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  // Must fall here, or Begin would take a looping system for one still running and leave its old
  // round in place when it is enabled again.
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::OnLateUpdate() {
  const float seconds = unscaled_time ? Time().UnscaledDelta() : Time().Delta();
  // Before the check, so that a stopped system's particles live out their time. Those born below
  // first move in the next update.
  Move(seconds);
  if (!playing_) return;

  if (std::exchange(burst_due_, false)) {
    last_position_ = GetObject().Position();
    Emit(burst);
  }
  // Fractions carry over: a rate of 50 at 60 frames a second owes 0.83, so the first frame emits
  // none and the second one, keeping 0.67.
  owed_ += rate * seconds;
  const int due = FloorToInt(owed_);
  owed_ -= due;
  Emit(due);
  last_position_ = GetObject().Position();

  round_time_ += seconds;
  if (round_time_ >= duration) {
    round_time_ = 0;
    playing_ = burst_due_ = looping;
  }
}

void ParticleSystem::Emit(int count) {
  if (!Screen::Instance().HasPictures()) return;
  const Object& emitter = GetObject();
  for (int i = 0; i < count; ++i) {
    Ray birth = Birth(*this);
    if (world_space) {
      // Spread along the emitter's last step, so that a fast one leaves no gaps.
      const Vec3 behind = (last_position_ - emitter.Position()) * (1.f * i / count);
      // With 4 due and a step of 2 metres, births lie 0, 0.5, 1 and 1.5 behind. The scale enters
      // the speed here, as InWorld leaves world-space particles as they are.
      birth = {emitter.TransformPoint(birth.origin) + behind,
               emitter.TransformDirection(birth.direction) * emitter.WorldScale().x};
    }
    particles_.push_back({.position = birth.origin,
                          .velocity = birth.direction * Within(speed),
                          .color = colors.empty() ? Color() : DecorRandom().Pick(colors),
                          .size = Within(size),
                          .angle = spin == Vec2(0) ? 0 : Within({0, 360}),
                          .spin = Within(spin),
                          .age = 0,
                          .lifetime = Within(lifetime)});
  }
}

void ParticleSystem::Move(float seconds) {
  if (particles_.empty()) return;
  const Vec3 pivot = world_space ? GetObject().Position() : kZero;
  const Quat swirl = AngleAxis(orbit * seconds, world_space ? GetObject().Up() : kUp);
  // The exponential makes slowing independent of the frame rate: two half steps multiply to the
  // same factor as one whole.
  const float kept_speed = std::exp(-drag * seconds);
  for (Particle& particle : particles_) {
    particle.velocity.y -= gravity * seconds;
    particle.velocity *= kept_speed;
    particle.position += particle.velocity * seconds;
    if (orbit != 0) {
      particle.position = pivot + swirl * (particle.position - pivot);
      particle.velocity = swirl * particle.velocity;
    }
    particle.angle += particle.spin * seconds;
    particle.age += seconds;
  }
  std::erase_if(particles_,
                [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

Vec3 ParticleSystem::InWorld(const Vec3& position) const {
  return world_space ? position : GetObject().TransformPoint(position);
}

Bounds ParticleSystem::WorldBounds() const {
  Bounds bounds;
  for (const Particle& particle : particles_) bounds.Include(InWorld(particle.position));
  return bounds.Grown(2 * size.y * GetObject().WorldScale().x);
}

// The result is this system's own mesh, rebuilt by each call, so it holds for one viewer at a
// time.
const Mesh* ParticleSystem::Geometry(const Mat4& eye) {
  quads_.Clear();
  const float scale = GetObject().WorldScale().x;
  for (const Particle& particle : particles_) {
    const float life = particle.age / particle.lifetime;
    const float half = particle.size * size_over_life.Evaluate(life) * scale / 2;
    const Vec3 center = InWorld(particle.position);

    Vec3 across(eye[0]), along(eye[1]);
    if (facing == ParticleFacing::kFlat) across = kRight, along = kForward;
    const float cosine = std::cos(particle.angle * kDegToRad);
    const float sine = std::sin(particle.angle * kDegToRad);
    Vec3 right = (across * cosine + along * sine) * half;
    Vec3 up = (along * cosine - across * sine) * half;
    if (facing == ParticleFacing::kTumbling) {
      up *= std::abs(std::sin(particle.angle * kDegToRad * 1.7f));
    }
    if (stretch > 0) {
      // The difference of two placed points carries the object's turn and scale. The square then
      // spans its size plus the path: a drawn size of 0.2 and a path of 1 give 1.2, centred on the
      // particle.
      const Vec3 path = InWorld(particle.position + particle.velocity * stretch) - center;
      right = Normalized(Cross(path, Vec3(eye[2]))) * half;
      up = Normalized(path) * half + path * 0.5f;
    }

    Color color = particle.color * Lerp(Color(), end_color, life);
    color.a *= alpha_over_life.Evaluate(life);
    const auto corner = [&, bytes = Rgba8::From(color)](float u, float v) {
      return Vertex{center + right * (2 * u - 1) + up * (2 * v - 1), kUp, {u, v}, bytes};
    };
    quads_.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
  }
  return &quads_;
}

}  // namespace engine
