/*
 * Turns the text of keyed poses and motions into curves, and reads those curves back at a given
 * frame. One Reader goes through a text line by line: a motion header opens a motion, the lines
 * below it add keys, and the next pose, the next motion or the end of the text completes it.
 * Completion gives every control at least one key, which sampling relies on. References only reach
 * backwards, so a pose or motion must be read before another line uses it.
 */
#include "actionstates/poses/motion.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/resources.h"
#include "engine/core/text.h"

namespace soccer::poses {
namespace {

using engine::Vec4;

constexpr char kFolder[] = "Poses";
// The pose that gives a control its value where nothing else does.
constexpr char kBasicPose[] = "stand";
constexpr float kCentimetre = 0.01f;

struct ControlName {
  std::string_view word;
  Control control;
  float unit = 1;
  bool both_sides = false;
};

constexpr ControlName kControlNames[] = {
    {"move", kMove, kCentimetre},
    {"spin", kSpin},
    {"hips", kHips, kCentimetre},
    {"body", kBody},
    {"chest", kChest},
    {"head", kHead},
    {"rfoot", kRightFoot, kCentimetre},
    {"lfoot", kLeftFoot, kCentimetre},
    {"feet", kRightFoot, kCentimetre, true},
    {"rankle", kRightAnkle},
    {"lankle", kLeftAnkle},
    {"ankles", kRightAnkle, 1, true},
    {"rarm", kRightArm},
    {"larm", kLeftArm},
    {"arms", kRightArm, 1, true},
    {"hold", kHold},
    {"run", kRun},
};

// The result refers into the map, so it lasts only as long as that entry does.
template <class Map>
const auto& Find(const Map& map, std::string_view kind, std::string_view name) {
  const auto found = map.find(name);
  if (found == map.end()) throw std::invalid_argument(fmt::format("no {} \"{}\"", kind, name));
  return found->second;
}

Part PartNamed(std::string_view name) {
  static const std::map<std::string_view, Part> kParts{{"foot", Part::kFoot},
                                                       {"thigh", Part::kThigh},
                                                       {"chest", Part::kChest},
                                                       {"head", Part::kHead},
                                                       {"hands", Part::kHands}};
  return Find(kParts, "part", name);
}

// Flat at the ends and wherever a number turns back, which is what keeps the spline within its
// keys.
Vec4 SlopeAt(const std::vector<Curve::Key>& keys, std::size_t i) {
  if (i == 0 || i + 1 == keys.size()) return Vec4(0);
  const Vec4 in = (keys[i].value - keys[i - 1].value) / (keys[i].frame - keys[i - 1].frame);
  const Vec4 out = (keys[i + 1].value - keys[i].value) / (keys[i + 1].frame - keys[i].frame);
  Vec4 slope(0);
  for (int n = 0; n < 4; ++n) {
    // The harmonic mean of the two slopes: 1 and 3 give 1.5. It stays below twice the smaller one,
    // so a steep neighbour cannot push the spline past a key.
    if (in[n] * out[n] > 0) slope[n] = 2 * in[n] * out[n] / (in[n] + out[n]);
  }
  return slope;
}

// Keeps the frames in order and distinct, as the search in Curve::At and the divisions by frame
// differences need. A second key at the same frame replaces the first.
void SetKey(Curve& curve, const Curve::Key& key) {
  const auto place = std::ranges::lower_bound(curve.keys, key.frame, {}, &Curve::Key::frame);
  if (place != curve.keys.end() && place->frame == key.frame) {
    *place = key;
  } else {
    curve.keys.insert(place, key);
  }
}

// Gives each key a mirror image half a cycle later.
void AddOtherSide(Motion& motion) {
  // The copy keeps keys added here from being mirrored again. In a cycle of 40 frames, a right
  // foot key at 30 gives a left foot key at 50, which wraps to 10.
  const auto one_side = motion.curves;
  for (int i = 0; i < kControlCount; ++i) {
    const auto control = static_cast<Control>(i);
    for (const Curve::Key& key : one_side[control].keys) {
      SetKey(motion.curves[Twin(control)],
             {engine::Repeat(key.frame + motion.frames / 2, motion.frames),
              Mirrored(control, key.value), key.linear});
    }
  }
}

// Repeats the keys before and after, so that the spline runs smoothly through the seam.
void CloseLoop(Curve& curve, float frames) {
  // Goes through a copy because SetKey inserts into the same vector. Keys at 10 and 30 of a
  // 40-frame loop gain others at -30, -10, 50 and 70, so frame 0 lies between two keys.
  for (const Curve::Key& key : std::vector(curve.keys)) {
    SetKey(curve, {key.frame - frames, key.value, key.linear});
    SetKey(curve, {key.frame + frames, key.value, key.linear});
  }
}

}  // namespace

Vec4 Curve::At(float frame) const {
  const std::size_t next = std::ranges::upper_bound(keys, frame, {}, &Key::frame) - keys.begin();
  // Outside its keys a curve holds the nearest end value. An empty curve would have no front to
  // return.
  if (next == 0) return keys.front().value;
  if (next == keys.size()) return keys.back().value;
  const Key& from = keys[next - 1];
  const Key& to = keys[next];
  const float span = to.frame - from.frame;
  const float t = (frame - from.frame) / span;
  if (to.linear) return from.value + (to.value - from.value) * t;
  // A cubic Hermite spline: the first term eases from key to key, and the second adds the slopes
  // at both ends. With flat slopes only the easing is left, which is a quarter of the way done at
  // about t = 0.33.
  return from.value + (to.value - from.value) * (t * t * (3 - 2 * t)) +
         (SlopeAt(keys, next - 1) * (1 - t) - SlopeAt(keys, next) * t) * (span * t * (1 - t));
}

Controls Motion::At(float frame) const {
  if (loops) frame = engine::Repeat(frame, frames);
  Controls controls;
  for (int i = 0; i < kControlCount; ++i) controls[i] = curves[i].At(frame);
  return controls;
}

class MotionLibrary::Reader {
 public:
  explicit Reader(MotionLibrary& library) : library_(library) {}

  void ReadLine(std::string_view line) {
    words_ = engine::Words(line.substr(0, line.find('#')));
    next_ = 0;
    if (AtEnd()) return;
    if (Take("pose")) return ReadPose();
    if (Take("motion")) return BeginMotion();
    if (!motion_) throw std::invalid_argument("expected \"pose\" or \"motion\"");
    if (Take("plays")) {
      while (!AtEnd()) library_.roles_[Word()] = name_;
    } else {
      ReadKey();
    }
  }

  // The order matters: the other side is filled in first, so that a control keyed on one side only
  // does not count as empty for its twin. Curves still empty are then borrowed whole from the
  // "like" motion or held at the basic pose; a borrowed curve was already closed when its own
  // motion ended. Does nothing when no motion is open.
  void EndMotion() {
    if (!motion_) return;
    if (alternates_) AddOtherSide(*motion_);
    const Controls& basic = Find(library_.poses_, "pose", kBasicPose);
    for (int i = 0; i < kControlCount; ++i) {
      Curve& curve = motion_->curves[i];
      if (curve.keys.empty()) {
        curve = like_ ? like_->curves[i] : Curve{{{0, basic[i]}}};
      } else if (motion_->loops) {
        CloseLoop(curve, motion_->frames);
      }
    }
    motion_ = nullptr;
  }

 private:
  bool AtEnd() const { return next_ == words_.size(); }
  bool AtNumber() const { return !AtEnd() && engine::ParseNumber<float>(words_[next_]); }
  bool Take(std::string_view word) {
    if (AtEnd() || words_[next_] != word) return false;
    ++next_;
    return true;
  }
  const std::string& Word() {
    if (AtEnd()) throw std::invalid_argument("the line ends too soon");
    return words_[next_++];
  }
  float Number() {
    if (!AtNumber()) throw std::invalid_argument("expected a number");
    return *engine::ParseNumber<float>(Word());
  }
  // Braces evaluate from left to right, so the first number on the line is `from`.
  Motion::Span Span() { return {Number(), Number()}; }

  // Reads the rest of the line, calling `set(control, value)`.
  template <class Set>
  void ReadControls(Set set) {
    while (!AtEnd()) {
      const std::string& word = Word();
      if (word.starts_with('=')) {
        const Controls& pose = Find(library_.poses_, "pose", word.substr(1));
        // A named pose sets every control, so in a key line it puts a key on every curve. Controls
        // written after it on the line override it.
        for (int i = 0; i < kControlCount; ++i) set(static_cast<Control>(i), pose[i]);
        continue;
      }
      const auto name = std::ranges::find(kControlNames, word, &ControlName::word);
      if (name == std::end(kControlNames)) {
        throw std::invalid_argument(fmt::format("no control \"{}\"", word));
      }
      Vec4 value(0);
      // Takes up to four numbers and leaves the others at 0: "rfoot 10 20" becomes {0.1, 0.2, 0,
      // 0}. A fifth would be read as a control's name and throw.
      for (int n = 0; n < 4 && AtNumber(); ++n) value[n] = Number() * name->unit;
      set(name->control, value);
      // The same value goes to both sides unmirrored, because limbs are measured outwards.
      if (name->both_sides) set(Twin(name->control), value);
    }
  }

  void ReadPose() {
    EndMotion();
    const std::string name = Word();
    // Every other pose starts as a copy of the basic one, which must therefore have been read
    // already.
    Controls pose = name == kBasicPose ? Controls{} : Find(library_.poses_, "pose", kBasicPose);
    ReadControls([&](Control control, Vec4 value) { pose[control] = value; });
    library_.poses_[name] = pose;
  }

  void BeginMotion() {
    EndMotion();
    name_ = Word();
    if (library_.motions_.contains(name_)) throw std::invalid_argument("a second " + name_);
    Motion motion;
    motion.frames = Number();
    if (motion.frames <= 0) throw std::invalid_argument("a motion needs a length");
    like_ = nullptr;
    alternates_ = false;
    while (!AtEnd()) ReadOption(motion);
    // Stored only once the header is read, so a motion cannot be "like" itself. The pointer stays
    // good as more are added, since a std::map does not move its entries.
    motion_ = &(library_.motions_[name_] = std::move(motion));
  }

  void ReadOption(Motion& motion) {
    if (Take("loop")) {
      motion.loops = true;
    } else if (Take("alternate")) {
      // Alternating implies looping, because the mirrored keys wrap round the cycle.
      motion.loops = alternates_ = true;
    } else if (Take("stride")) {
      motion.stride = Number() * kCentimetre;
    } else if (Take("like")) {
      like_ = &library_.Named(Word());
    } else if (Take("contact")) {
      // "contact foot 20 14 26" means the foot at frame 20, reaching from 14 to 26.
      motion.contact = Motion::Contact{PartNamed(Word()), Number(), Span()};
    } else if (Take("plant")) {
      motion.plant = Span();
    } else {
      throw std::invalid_argument(fmt::format("no option \"{}\"", Word()));
    }
  }

  void ReadKey() {
    const float frame = Number();
    if (frame < 0 || frame > motion_->frames) throw std::invalid_argument("a key out of range");
    const bool linear = Take("linear");
    ReadControls([&](Control control, Vec4 value) {
      SetKey(motion_->curves[control], {frame, value, linear});
    });
  }

  MotionLibrary& library_;
  std::vector<std::string> words_;
  std::size_t next_ = 0;

  // The motion being read.
  Motion* motion_ = nullptr;
  std::string name_;
  const Motion* like_ = nullptr;
  bool alternates_ = false;
};

MotionLibrary MotionLibrary::Load() {
  const engine::Resources& resources = engine::Resources::Instance();
  MotionLibrary library;
  for (const std::string& file : resources.List(kFolder)) {
    library.Add(file, resources.Read(file).value());
  }
  return library;
}

void MotionLibrary::Add(std::string_view file, std::string_view text) {
  Reader reader(*this);
  int number = 0;
  try {
    for (const std::string& line : engine::Split(text, '\n')) {
      ++number;
      reader.ReadLine(line);
    }
    reader.EndMotion();
  } catch (const std::invalid_argument& fault) {
    // A fault found while completing the last motion carries the number of the last line.
    throw std::invalid_argument(fmt::format("{}:{}: {}", file, number, fault.what()));
  }
}

const Motion& MotionLibrary::Named(std::string_view name) const {
  return Find(motions_, "motion", name);
}

const Motion* MotionLibrary::Playing(std::string_view state, int variant) const {
  // The variant's own role comes first: variant 2 of "Block" looks for "Block:2" and then for
  // "Block".
  auto role = roles_.find(fmt::format("{}:{}", state, variant));
  if (role == roles_.end()) role = roles_.find(state);
  return role == roles_.end() ? nullptr : &Named(role->second);
}

}  // namespace soccer::poses
