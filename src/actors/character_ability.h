#pragma once

#include <vector>

#include "actors/records_fwd.h"
#include "engine/math/curve.h"
#include "engine/panels/panel.h"
#include "foundation/vocabulary.h"

// Designers' aids. No match reads them.
namespace soccer {

// A character summed up in three ratings.
struct CharacterBaseAbility {
  float defaultSpeed = 0;
  float defaultJump = 0;
  float defaultShoot = 0;
  int physical = 0;
  float speedEXP = 0;
  float jumpEXP = 0;
  float shootEXP = 0;
};

struct CharacterFinalAbility {
  // The base ratings with the items' boosts to speed, jumping and shot accuracy.
  static CharacterFinalAbility GetFinalAbility(const CharacterBaseAbility& baseAbility,
                                               const std::vector<protobuf::Equipment>& listProps);

  float speed = 0;
  float jump = 0;
  float shoot = 0;
};

// Its button logs what players would cost under two trial curves.
class CharacterPrice : public engine::PanelComponent {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnPanel(engine::Panel& panel) override;

  float PriceOf(int level, int potential) const;
  void LogPrices() const;

  // Both over the rating divided by 100.
  engine::Curve levelCurve;
  engine::Curve potentialCurve;
};

}  // namespace soccer
