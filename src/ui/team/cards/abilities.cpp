/*
 * Turns a player's record into ten pairs of level and experience, and animates the bars, arrow and
 * ratings that show them. A refill empties its bar and then runs the ordinary fill, while the
 * arrow and the rating share one pop that overshoots to one and a half times the size and settles
 * back.
 */
#include "ui/team/cards/abilities.h"

#include "gamedata/ratings.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

void Pop(Ref<Object> object, float grow, float shrink) {
  engine::TweenScale(object, kOne * 1.5f, grow).SetEase(Ease::kInOutBounce).OnComplete([=] {
    engine::TweenScale(object, kOne, shrink).SetEase(Ease::kInBack);
  });
}

}  // namespace

float AbilityLevel::Progress() const {
  // The need is that of the following level: if level 5 takes 120, level 4 with 30 gives 0.25 and
  // so 25.
  const int needed = GameCommonTool::GetLevelUpNeedExp(level + 1);
  return Clamp01(static_cast<float>(experience) / static_cast<float>(needed)) * 100;
}

std::array<AbilityLevel, 10> AbilitiesOf(const protobuf::SOCCER_PLAERR_INFO& p) {
  return {{{p.basevelocity(), p.basevelocityexp()},
           {p.basedribblevelocity(), p.basedribblevelocityexp()},
           {p.baseshotpower(), p.baseshotpowerexp()},
           {p.baseshotaccuracy(), p.baseshotaccuracyexp()},
           {p.basepassaccuracy(), p.basepassaccuracyexp()},
           {p.baseresisthitting(), p.baseresisthittingexp()},
           {p.basejumppower(), p.basejumppowerexp()},
           {p.basegk(), p.basegkexp()},
           {p.basehitting(), p.basehittingexp()},
           {p.basesatamina(), p.basesataminaexp()}}};
}

void FillExperienceBar(Ref<Slider> bar, float to, float seconds, Action<> done) {
  // The start is read now, before the pause, so RefillExperienceBar has to zero the bar first.
  engine::TweenFloat(bar, bar->Value(), to, seconds, [bar](float value) { bar->SetValue(value); })
      .SetDelay(1)
      .OnComplete(std::move(done));
}

void RefillExperienceBar(Ref<Slider> bar, float to, Action<> done) {
  // A target of 50 takes 50 * 0.02 = 1 second, after the pause.
  constexpr float kSecondsAPercent = 0.02f;
  bar->SetValue(0);
  FillExperienceBar(bar, to, to * kSecondsAPercent, std::move(done));
}

void ShowLevelGained(Image& arrow, Text& level, Text& next, int nextLevel) {
  arrow.GetObject().SetActive(true);
  arrow.GetObject().SetLocalScale(kZero);
  Pop(arrow.GetObject(), 0.25f, 0.2f);
  level.color = next.color = arrow.color;
  next.SetText(std::to_string(nextLevel));
}

void SwellNewRating(Text& rating) { Pop(rating.GetObject(), 0.7f, 1); }

}  // namespace soccer
