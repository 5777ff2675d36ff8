// Calculators for tuning the economy and the players' numbers.
#include <array>

#include "devscenes/dev_tools.h"
#include "gamedata/ratings.h"

namespace soccer {
namespace {

// The coin pool behind the free-kick mode: the fuller it is, the fewer games the house takes.
class FreeKickCaculateTest : public PanelComponent {
 public:
  static constexpr int matchCost = 20;

  float GetLostMatchRate() const { return Clamp01(1 - currentPoolAllCoin * 0.5f / centerPool); }
  void ReducePoolCoin() { currentPoolAllCoin -= reduceCoin; }

  void SimulateOneMatch() {
    currentPoolAllCoin += matchCost;
    const int threshold = ToInt(GetLostMatchRate() * 100);
    const int drawn = GameRandom().Range(0, 100);
    Log("lostMatchRate:{} randomNum:{}", threshold, drawn);
    if (drawn < threshold) {
      ++lost;
      ++systemLost;
      Log("randomNum: {}  lostMatchRate:{}系统局玩家输了:{}", drawn, threshold, Tally());
    } else {
      ++win;
      currentPoolAllCoin -= 2 * matchCost;
      Log("正常比赛玩家赢了:{}", Tally());
    }
  }

  void OnPanel(Panel& panel) override {
    float y = 40;
    const auto button = [&](std::string_view label) {
      return panel.Button({100, y += 60, 180, 50}, label);
    };
    for (const int games : {10, 100, 1000}) {
      if (!button(fmt::format("模拟{}场比赛", games))) continue;
      for (int i = 0; i < games; ++i) SimulateOneMatch();
    }
    if (button("当前币池数")) Log("当前币池数{}", currentPoolAllCoin);
    if (button("币池抽水5000币")) {
      ReducePoolCoin();
      Log("当前币池数{}", currentPoolAllCoin);
    }
    if (button("清空胜率")) win = lost = systemLost = 0;
  }

 private:
  std::string Tally() const {
    return fmt::format("当前池币数{} systemLost{}胜: {} 输:{}  玩家总胜率:{}", currentPoolAllCoin,
                       systemLost, win, lost, static_cast<float>(win) / (win + lost));
  }

  int currentPoolAllCoin = 40000;
  int centerPool = 20000;
  int reduceCoin = 5000;
  int win = 0, lost = 0, systemLost = 0;
};
ENGINE_COMPONENT(FreeKickCaculateTest);

// The overall rating for a position and ten attributes.
class TestForAbility : public PanelComponent {
 public:
  void OnPanel(Panel& panel) override {
    float y = 50;
    const auto row = [&](const std::string& label, int& value, float max) {
      y += 50;
      panel.Label({100, y, 200, 50}, label);
      auto slid = static_cast<float>(value);
      if (panel.Slider({300, y, 200, 50}, slid, 0, max)) value = ToInt(slid);
    };
    row("位置:" + protobuf::Enum_PLAYER_POSITION_Name(position), position, 6);
    for (auto& [label, set, value] : weights_) row(fmt::format("{}:{}", label, value), value, 100);
    panel.Label({100, y + 50, 200, 50}, fmt::format("总评:{}", allAbility));
    if (Time().Now() - lastUpdateTime > 0.3f) Rate();
  }

 private:
  using Player = protobuf::SOCCER_PLAERR_INFO;
  struct Weight {
    const char* label;
    void (Player::*set)(int32_t);
    int value = 50;
  };

  void Rate() {
    lastUpdateTime = Time().Now();
    Player player;
    player.set_position(static_cast<protobuf::Enum_PLAYER_POSITION>(position));
    player.set_talent(100);  // caps the rating
    for (const Weight& weight : weights_) (player.*weight.set)(weight.value);
    const int rating = GameCommonTool::GetPlayerAllAbility(player);
    if (std::exchange(allAbility, rating) != rating) Log("总评:{}", rating);
  }

  int position = 0;
  std::array<Weight, 10> weights_ = {{{"无球速度", &Player::set_basevelocity},
                                      {"带球速度", &Player::set_basedribblevelocity},
                                      {"射门力量", &Player::set_baseshotpower},
                                      {"射门精度", &Player::set_baseshotaccuracy},
                                      {"传球精度", &Player::set_basepassaccuracy},
                                      {"被攻击", &Player::set_baseresisthitting},
                                      {"弹跳", &Player::set_basejumppower},
                                      {"防守", &Player::set_basegk},
                                      {"攻击", &Player::set_basehitting},
                                      {"耐力", &Player::set_basesatamina}}};
  int allAbility = 0;
  float lastUpdateTime = 0;
};
ENGINE_COMPONENT(TestForAbility);

// The experience that each level from 61 to 100 needs.
class ZTestAbility : public PanelComponent {
 public:
  void DescribeFields(FieldList& fields) override { ENGINE_FIELDS(fields, ValueA, ability, tmp); }

  void GetB(float a) {
    Valueb = (40000 - 40 * a) / (tmp * 780);
    LogError("  a:{}  b:{}  总经验：守门员：{}  后卫:{}  中场： {}  前锋{}", a, Valueb,
             ability / 0.8f, ability / 0.45f, ability / 0.12f, ability / 0.16f);
  }
  float GetNeedExperience(int level) const { return ValueA + (level - 61) * tmp * Valueb; }

  void OnPanel(Panel& panel) override {
    GetB(ValueA);
    if (!panel.Button({100, 100, 100, 100}, "  GetValue")) return;
    for (int level = 61; level <= 100; ++level) {
      const float need = GetNeedExperience(level);
      LogError("等级:{}    所需经验:{:g} 需场次： {:g}", level, need, need / ability);
    }
  }

 private:
  float ValueA = 2, ability = 32, tmp = 1, Valueb = 0;
};
ENGINE_COMPONENT(ZTestAbility);

}  // namespace
}  // namespace soccer
