/*
 * Keeps a runtime's animators in one list, ticks them in a step of each frame and poses them for
 * drawing. An animator joins the list on creation; its running state lives in a Playback, made on
 * first use, and its bones are handled by a Figure, made when it is first posed. Reads and writes
 * by name go through the controller, which turns a hash into an index for the playback. Posing is
 * separate from ticking: a PosedForDrawing strikes the poses when constructed and undoes them when
 * destroyed.
 */
#include "engine/animation/animator.h"

#include <utility>

#include <fmt/format.h>

#include "engine/animation/figure.h"
#include "engine/animation/playback.h"
#include "engine/animation/posed_for_drawing.h"
#include "engine/core/runtime.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

constexpr int kNone = AnimatorController::kNone;

// The runtime's animators, in the order of their creation.
struct Animators {
  Animators() {
    // The step captures this, so the struct must stay at its address for as long as the runtime
    // may run the step.
    Runtime::Current().AddStep(Phase::kAnimators, [this] { Tick(); });
  }

  void Tick() {
    // Dead entries are dropped only here, before the loop, so the indexes below stay valid; an
    // animator that dies during the loop is caught by its null check.
    std::erase(all, nullptr);
    const Clock& clock = Time();
    // By index: a state may create further animators.
    for (std::size_t i = 0; i < all.size(); ++i) {
      // A copied pointer and not a reference into the list, which may reallocate when a tick
      // creates an animator. Such newcomers are ticked in this same frame, since size() is read
      // again on each pass.
      Animator* animator = all[i].Get();
      if (!animator || !animator->IsRunning()) continue;
      Guarded("animator", [&] {
        animator->Tick(animator->unscaled_time ? clock.UnscaledDelta() : clock.Delta());
      });
    }
  }

  std::vector<Ref<Animator>> all;
};

void ReportUnknown(std::string_view kind, const AnimatorController& controller, AnimatorKey name) {
  ReportMissing(kind, fmt::format("{} in {}", name.name, controller.Graph().name));
}

}  // namespace

ENGINE_COMPONENT(Animator);

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, controller_, speed, unscaled_time);
}

void Animator::OnCreate() { Single<Animators>().all.emplace_back(this); }

void Animator::OnDisable() {
  // Disabling the component alone, with its object still showing, leaves the playback where it
  // was.
  if (playback_ && !GetObject().Showing()) playback_->Restart();
}

void Animator::SetController(Shared<const AnimatorController> controller) {
  // Rest must come first, as it works through the figure that the next line discards. Both figure
  // and playback were built for the old controller; Live and StrikePose make new ones on demand.
  Rest();
  figure_.reset();
  playback_.reset();
  controller_ = std::move(controller);
}

// Const because the getters need it too, hence the mutable member and the cast.
Playback* Animator::Live() const {
  if (!playback_ && controller_) {
    playback_ = std::make_shared<Playback>(const_cast<Animator&>(*this), controller_);
  }
  return playback_.get();
}

double Animator::Get(AnimatorKey name) const {
  // Live also proves that there is a controller, so controller_ can be dereferenced below.
  if (!Live()) return 0;
  const int parameter = controller_->FindParameter(name.hash);
  if (parameter != kNone) return playback_->Value(parameter);
  ReportUnknown("animator parameter", *controller_, name);
  return 0;
}

void Animator::Set(AnimatorKey name, double value) {
  if (!Live()) return;
  const int parameter = controller_->FindParameter(name.hash);
  if (parameter == kNone) return ReportUnknown("animator parameter", *controller_, name);
  playback_->SetValue(parameter, value);
}

const std::vector<AnimatorParameter>& Animator::Parameters() const {
  static const std::vector<AnimatorParameter> kNoParameters;
  return controller_ ? controller_->Graph().parameters : kNoParameters;
}

bool Animator::HasParameter(AnimatorKey name) const {
  return controller_ && controller_->FindParameter(name.hash) != kNone;
}

void Animator::ResetParameters() {
  // Without a playback no value has been set yet, so there is nothing to reset.
  if (playback_) playback_->ResetValues(false);
}

void Animator::Play(AnimatorKey state, float normalized_time) {
  // The controller is tested first, so that its absence stays silent and the report never
  // dereferences null.
  if (controller_ && !Play(state.hash, normalized_time)) {
    ReportUnknown("animator state", *controller_, state);
  }
}

bool Animator::Play(std::int32_t state_hash, float normalized_time) {
  if (!HasState(state_hash)) return false;
  Live()->Play(controller_->FindState(state_hash), normalized_time);
  return true;
}

bool Animator::HasState(std::int32_t state_hash) const {
  return controller_ && controller_->FindState(state_hash) != kNone;
}

StateInfo Animator::CurrentState() const { return Live() ? playback_->Info() : StateInfo(); }

// Reads playback_ directly instead of calling Live: before a playback exists there has been no
// motion to report.
Vec3 Animator::DeltaPosition() const { return playback_ ? playback_->DeltaPosition() : kZero; }

float Animator::DeltaYaw() const { return playback_ ? playback_->DeltaYaw() : 0; }

void Animator::LookAt(Vec3 point, const LookWeights& weights) {
  if (figure_) figure_->SetLook(point, weights);
}

void Animator::Tick(float seconds) {
  if (!Live()) return;
  // Held, because a state may replace the controller.
  const std::shared_ptr<Playback> playback = playback_;
  playback->Tick(seconds * speed);
}

bool Animator::StrikePose() {
  if (!Live() || controller_->Graph().bone_prefix.empty()) return false;
  // False for a figure that is posed already, so with nested scopes only the one that struck the
  // pose puts it to rest.
  if (figure_ && figure_->Posed()) return false;
  // A figure that is no longer intact is built again from the object.
  if (!figure_ || !figure_->Intact()) {
    figure_ = std::make_unique<Figure>(GetObject(), controller_->Graph());
  }
  figure_->Strike(*this, *playback_);
  return true;
}

void Animator::Rest() {
  if (figure_) figure_->Rest();
}

PosedForDrawing::PosedForDrawing() {
  for (const Ref<Animator>& animator : Single<Animators>().all) {
    if (!animator || !animator->GetObject().Showing()) continue;
    Guarded("pose", [&] {
      // Only animators posed by this scope are remembered; the destructor leaves the others alone.
      if (animator->StrikePose()) posed_.push_back(animator);
    });
  }
}

PosedForDrawing::~PosedForDrawing() {
  for (const Ref<Animator>& animator : posed_) {
    // The object may have been destroyed while the picture was drawn.
    if (animator) animator->Rest();
  }
}

}  // namespace engine
