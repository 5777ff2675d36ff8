#pragma once

#include <string>
#include <string_view>
#include <tuple>

namespace soccer {

// Names a row's table and its columns after ID, for the loader.
#define TABLE_COLUMNS(Row, ...)                                     \
  static constexpr std::string_view kTable = #Row;                  \
  static constexpr std::string_view kColumns = "ID, " #__VA_ARGS__; \
  auto Cells() { return std::tie(ID, __VA_ARGS__); }

struct RowData {
  int ID = 0;
};

// Animation tables. A row's ID is the number of its animation variant. Frames count at 60 a second,
// offsets are metres in the player's own space (x right, y up, z forward), playerx/playerz is how
// far the animation carries him and euler how far it turns him.

// A body check: the ball is met at get and left at ball.
struct AttackInfo : RowData {
  int allFrame = 0, getFrame = 0, hitStartFrame = 0, hitEndFrame = 0;
  float getx = 0, getz = 0, ballx = 0, ballz = 0, playerx = 0, playerz = 0, euler = 0;

  TABLE_COLUMNS(AttackInfo, allFrame, getFrame, hitStartFrame, hitEndFrame, getx, getz, ballx,
                ballz, playerx, playerz, euler)
};

// A tackle: the ball is met at get and left at ball.
struct TackleInfo : RowData {
  int allFrame = 0, getFrame = 0, hitStartFrame = 0, hitEndFrame = 0;
  float getx = 0, getz = 0, ballx = 0, ballz = 0, playerx = 0, playerz = 0, euler = 0;

  TABLE_COLUMNS(TackleInfo, allFrame, getFrame, hitStartFrame, hitEndFrame, getx, getz, ballx,
                ballz, playerx, playerz, euler)
};

// Staggering under a hit; the keep phase stretches to fit the recovery.
struct BeHitData : RowData {
  int allFrame = 0, KeepStateStartFrame = 0, keepStateLength = 0, jumpFrame = 0;
  float playerPosX = 0, playerPosZ = 0;

  TABLE_COLUMNS(BeHitData, allFrame, KeepStateStartFrame, keepStateLength, jumpFrame, playerPosX,
                playerPosZ)
};

struct FallDownInfo : RowData {
  int allFrame = 0, fallDownStartFrame = 0, fallDownEndFrame = 0;
  float playerPosX = 0, playerPosZ = 0;

  TABLE_COLUMNS(FallDownInfo, allFrame, fallDownStartFrame, fallDownEndFrame, playerPosX,
                playerPosZ)
};

struct CelebrateInfo : RowData {
  int allFrame = 0;
  float playerx = 0, playerz = 0, euler = 0;

  TABLE_COLUMNS(CelebrateInfo, allFrame, playerx, playerz, euler)
};

struct DribbleBallInfo : RowData {
  int allFrame = 0;
  float euler = 0, posx = 0, posz = 0;

  TABLE_COLUMNS(DribbleBallInfo, allFrame, euler, posx, posz)
};

// Hopping over a tackle: the ball leaves at jumpFrame and is back at touchBallFrame.
struct JumpWithBallInfo : RowData {
  int allFrame = 0, jumpFrame = 0, ballFlyFrame = 0, sendMessageFrame = 0, touchBallFrame = 0;
  float getx = 0, getz = 0, ballx = 0, ballz = 0, playerx = 0, playerz = 0;

  TABLE_COLUMNS(JumpWithBallInfo, allFrame, jumpFrame, ballFlyFrame, sendMessageFrame,
                touchBallFrame, getx, getz, ballx, ballz, playerx, playerz)
};

// The ball is met at get and released at pass.
struct PassBallInfo : RowData {
  int allFrame = 0, getFrame = 0, passFrame = 0;
  float getx = 0, gety = 0, getz = 0, passx = 0, passy = 0, passz = 0, playerx = 0, playerz = 0;
  int touchType = 0, isRightFoot = 0;

  TABLE_COLUMNS(PassBallInfo, allFrame, getFrame, passFrame, getx, gety, getz, passx, passy, passz,
                playerx, playerz, touchType, isRightFoot)
};

// The keeper touches the ball at x, y, z.
struct SaveBallInfo : RowData {
  int allFrame = 0, touchFrame = 0;
  float x = 0, y = 0, z = 0, playerx = 0, playerz = 0, euler = 0;
  int standUpFrame = 0;

  TABLE_COLUMNS(SaveBallInfo, allFrame, touchFrame, x, y, z, playerx, playerz, euler, standUpFrame)
};

// The ball is met at get and struck at shot. shotType 1 is a header.
struct ShootBallInfo : RowData {
  int allFrame = 0, getFrame = 0, shotFrame = 0, liftFrame = 0;
  float getx = 0, gety = 0, getz = 0, shotx = 0, shoty = 0, shotz = 0;
  int shotDifficulty = 0, shotType = 0;

  TABLE_COLUMNS(ShootBallInfo, allFrame, getFrame, shotFrame, liftFrame, getx, gety, getz, shotx,
                shoty, shotz, shotDifficulty, shotType)
};

// The ball is met at ball and under control at passFrame.
struct StopBallInfo : RowData {
  int allFrame = 0, passFrame = 0;
  float ballX = 0, ballY = 0, ballZ = 0, playerPosX = 0, playerPosZ = 0;

  TABLE_COLUMNS(StopBallInfo, allFrame, passFrame, ballX, ballY, ballZ, playerPosX, playerPosZ)
};

// Design tables. Names and descriptions are text keys.

// How much each attribute counts, in percent, for one Enum_PLAYER_POSITION.
struct AbilityWeight : RowData {
  int position = 0, velocityWeight = 0, velocityDribbleWeight = 0, shotPowerWeight = 0,
      shotAccWeight = 0, passAccWeight = 0, beHitWeight = 0, jumpWeight = 0, defenceWeight = 0,
      hitWeight = 0, staminaWeight = 0;

  TABLE_COLUMNS(AbilityWeight, position, velocityWeight, velocityDribbleWeight, shotPowerWeight,
                shotAccWeight, passAccWeight, beHitWeight, jumpWeight, defenceWeight, hitWeight,
                staminaWeight)
};

// reward is "kind*amount": 1 gold, 2 silver, otherwise an item id.
struct AchievementPack : RowData {
  int goal = 0;
  std::string achieveName, achieveDesc, reward;

  TABLE_COLUMNS(AchievementPack, goal, achieveName, achieveDesc, reward)
};

// A career checkpoint against the bot team teamId.
struct CareerPack : RowData {
  int mainAreaId = 0, checkpointId = 0;
  std::string desc, award;
  int teamId = 0, minPlayerNum = 0;

  TABLE_COLUMNS(CareerPack, mainAreaId, checkpointId, desc, award, teamId, minPlayerNum)
};

// ID is a bit of celebrateSkill. Needs read "3>60", prices "2*800" (2 is silver, otherwise gold).
struct CelebratePack : RowData {
  std::string _skillName, _skillDesc, _unlockAbilityRequire, _unlockCoinsRequire, _unlockPosRequire;

  TABLE_COLUMNS(CelebratePack, _skillName, _skillDesc, _unlockAbilityRequire, _unlockCoinsRequire,
                _unlockPosRequire)
};

// ID is a bit of skill. Needs read "SHOT_POWER>70", prices "GOLDCOIN*500".
struct SkillPack : RowData {
  std::string skillName, skillDesc, unlockAbilityRequire, unlockCoinsRequire, unlockPosRequire;

  TABLE_COLUMNS(SkillPack, skillName, skillDesc, unlockAbilityRequire, unlockCoinsRequire,
                unlockPosRequire)
};

// One day's reward; attachmentType names an Enum_AttachmentType.
struct DailyRewardPack : RowData {
  std::string attachmentType;
  int amount = 0, propId = 0;
  std::string description;

  TABLE_COLUMNS(DailyRewardPack, attachmentType, amount, propId, description)
};

struct DailyRewardPackForSteam : DailyRewardPack {
  static constexpr std::string_view kTable = "DailyRewardPackForSteam";
};

// The x of one line of a formation, from deepest to most advanced.
struct FormationPosX : RowData {
  float level1 = 0, level2 = 0, level3 = 0, level4 = 0;

  TABLE_COLUMNS(FormationPosX, level1, level2, level3, level4)
};

struct FreeKickPosInfo : RowData {
  float posX = 0, posZ = 0;

  TABLE_COLUMNS(FreeKickPosInfo, posX, posZ)
};

// A level of the home ground. The additions are percentages; the price is in gold.
struct MainCourtPack : RowData {
  int expAddition = 0, silverAddition = 0, teamAbilityRequire = 0, coinsRequire = 0;

  TABLE_COLUMNS(MainCourtPack, expAddition, silverAddition, teamAbilityRequire, coinsRequire)
};

// One level of an attack prop; proptype names an ENUM_ATTACK_PROP_TYPE. The price buys this level.
struct PropUpdatePack : RowData {
  std::string proptype;
  int shoppropid = 0, level = 0, carryingupperlimit = 0, price = 0;
  std::string pricetype;
  float freeztime = 0, destroyTime = 0, range = 0;

  TABLE_COLUMNS(PropUpdatePack, proptype, shoppropid, level, carryingupperlimit, price, pricetype,
                freeztime, destroyTime, range)
};

struct PlayerName : RowData {
  std::string name;

  TABLE_COLUMNS(PlayerName, name)
};

// A name that users cannot take.
struct TeamName : RowData {
  std::string name;

  TABLE_COLUMNS(TeamName, name)
};

// One text in every language.
struct Language : RowData {
  std::string KEY, EN, ZHS, ZHT, JP, GER, ES, FRE, PORT, ITA, KR;

  TABLE_COLUMNS(Language, KEY, EN, ZHS, ZHT, JP, GER, ES, FRE, PORT, ITA, KR)
};

#undef TABLE_COLUMNS

}  // namespace soccer
