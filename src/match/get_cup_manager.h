#pragma once

#include <vector>

#include "foundation/vocabulary.h"
#include "match/match_types.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

namespace soccer {

// The podium on which a final ends.
class GetCupManager : public Component {
 public:
  // Empty unless a ceremony has begun.
  static Ref<GetCupManager> Existing();
  // Brings the podium on, if need be, and starts the ceremony with trophy 1, 2 or 3.
  static void ShowGetCupManager(int cupID, bool isRedTeamGetCup);

  void DescribeFields(FieldList& fields) override;

  void StartShowGetCup(int cupID, bool isRedTeamGetCup);
  // The confetti, for when the cup goes up.
  void ShowParticle();
  void StopParticle();

  std::vector<Ref<Object>> tsWinPlayerPoint, tsLosePlayerPoint;  // one a player, in list order
  Ref<Object> tsCupPoint;
  Ref<engine::Text> text_winTeamName;
  Ref<Object> image_winTeamIcon;
  Ref<engine::ParticleSystem> particle1, particle2;
  Ref<Object> goCup;

 private:
  void ShowWinner(bool isRedTeam);
  void SetOutCup(int cupID);
  void PlaceTeams(const ActorList& winners, const ActorList& losers);
};

}  // namespace soccer
