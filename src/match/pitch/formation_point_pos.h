#pragma once

#include <vector>

#include "foundation/vocabulary.h"
#include "proto/enums.pb.h"

namespace soccer {

class AIPlayerBase;

// One player's place in a formation. It moves up and down the pitch with its line.
class FormationPointPos : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override { m_transform = GetObject(); }

  void SetAIPlayer(Ref<AIPlayerBase> player) { aiPlayer = player; }
  Vec3 Position() const { return GetObject().Position(); }

  protobuf::Enum_PLAYER_POSITION formationPosition{};
  // Who shows for the ball ahead of this player, and who covers behind him.
  std::vector<Ref<FormationPointPos>> surportingPos, defSurportingPos;
  Ref<AIPlayerBase> aiPlayer;
  Ref<Object> m_transform;
};

}  // namespace soccer
