/*
 * Lets a new player's look be put together from shop equipment, one item for each body part.
 * InitList sorts the offered items into a list per part, and an index per part marks the chosen
 * one. Random draws, direct setting and single steps all change those same indexes, and the
 * GetAllBody methods read the chosen items back through ChosenParts. The lists must be filled
 * first: with an empty list, both a random draw and reading the look throw. Subclasses decide
 * which items are offered and whether the head fixes the skin colour.
 */
#include "gamedata/create_player_ui_data.h"

#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "foundation/vorm_debug.h"
#include "gamedata/shop_datas.h"

namespace soccer {
namespace {

using protobuf::Equipment;

constexpr int kMaleBody = 0;
constexpr int kFemaleBody = 1;
constexpr int kStarterHair = 5000;
// The generated ARRAYSIZE is one more than the largest value, so it serves as the upper bound for
// drawing and wrapping.
constexpr int kSkinColors = protobuf::Enum_SKINCOLOR_ARRAYSIZE;

// Meant for steps of one: with 5 entries, 5 becomes 0 and -1 becomes 4. A larger overshoot also
// lands on an end and is not carried over.
int Wrapped(int index, int count) { return index >= count ? 0 : index < 0 ? count - 1 : index; }

}  // namespace

// Pointers to members let one loop serve each slot, so a new slot needs its two members and a row
// in kParts.
struct PlayerLookChoice::Part {
  Slot slot;
  int PlayerLookChoice::* index;
  EquipmentList PlayerLookChoice::* items;
};

// In the order in which a player's record lists them.
const PlayerLookChoice::Part PlayerLookChoice::kParts[] = {
    {Equipment::Head, &PlayerLookChoice::indexHead, &PlayerLookChoice::listHeadFree},
    {Equipment::Cloth, &PlayerLookChoice::indexCloth, &PlayerLookChoice::listClothFree},
    {Equipment::Trousers, &PlayerLookChoice::indexTrousers, &PlayerLookChoice::listTrousersFree},
    {Equipment::Shoes, &PlayerLookChoice::indexShoes, &PlayerLookChoice::listShoesFree},
    {Equipment::Hair, &PlayerLookChoice::indexHair, &PlayerLookChoice::listHairFree},
};

// Null for a slot without a list, such as SkinProp. RandomIndex dereferences the result untested
// because it asks for listed slots only.
const PlayerLookChoice::Part* PlayerLookChoice::PartFor(Slot slot) {
  for (const Part& part : kParts) {
    if (part.slot == slot) return &part;
  }
  return nullptr;
}

void PlayerLookChoice::InitList(bool /*isMale*/) {
  playerPosition = protobuf::CB;
  // Without this a second call would add each item again.
  for (const Part& part : kParts) (this->*part.items).clear();
  for (const auto& [id, item] : ShopDatas::DicEquipment()) {
    const Part* part = PartFor(item.proptype());
    if (part && Offers(item)) (this->*part->items).push_back(item);
  }
}

void PlayerLookChoice::RandomIndex() {
  engine::Random& random = engine::GameRandom();
  // The order decides which slot gets which random number, so changing it changes the look that a
  // given sequence produces.
  for (const Slot slot : {Equipment::Head, Equipment::Hair, Equipment::Cloth, Equipment::Trousers,
                          Equipment::Shoes}) {
    const Part& part = *PartFor(slot);
    this->*part.index = random.Range(0, static_cast<int>((this->*part.items).size()));
  }
  // The descriptionkey of a head is either the name of a skin colour or "all", which leaves the
  // colour to be drawn.
  const std::string& skinOfHead = listHeadFree.at(indexHead).descriptionkey();
  if (!HeadDecidesSkin() || skinOfHead == "all") {
    SetIndex(Equipment::SkinProp, random.Range(0, kSkinColors));
  } else if (!protobuf::Enum_SKINCOLOR_Parse(skinOfHead, &skinColor)) {
    throw std::invalid_argument("Not a skin colour: " + skinOfHead);
  }
  VormDebug::Log("Random look: {} {}", engine::Join(GetAllBodyEquipPropID(), ","),
                 protobuf::Enum_SKINCOLOR_Name(skinColor));
}

void PlayerLookChoice::SetIndex(Slot propType, int index) {
  if (propType == Equipment::SkinProp) skinColor = static_cast<protobuf::Enum_SKINCOLOR>(index);
  if (const Part* part = PartFor(propType)) this->*part->index = index;
}

void PlayerLookChoice::StepIndex(Slot slot, int step) {
  if (const Part* part = PartFor(slot)) {
    int& index = this->*part->index;
    const int count = static_cast<int>((this->*part->items).size());
    index = Wrapped(index + step, count);
    if (slot == Equipment::Cloth) VormDebug::Log("indexCloth:{} listClothFree:{}", index, count);
  }
}

void PlayerLookChoice::StepSkinColor(int step) {
  if (!protobuf::Enum_SKINCOLOR_IsValid(skinColor)) return;
  // Stepping by number relies on the colours being numbered from 0 without gaps.
  SetIndex(Equipment::SkinProp, Wrapped(skinColor + step, kSkinColors));
}

EquipmentList PlayerLookChoice::ChosenParts() const {
  EquipmentList chosen;
  for (const Part& part : kParts) chosen.push_back((this->*part.items).at(this->*part.index));
  return chosen;
}

EquipmentList PlayerLookChoice::GetAllBodyEquip(bool isMale) const {
  EquipmentList look = ChosenParts();
  look.insert(look.begin(), ShopDatas::Item(isMale ? kMaleBody : kFemaleBody));
  if (isMale) return look;
  // These are copies, so the shop's own items keep their "Boy" paths.
  for (Equipment& item : look)
    item.set_modelpath(engine::ReplaceAll(item.modelpath(), "Boy", "Girl"));
  return look;
}

std::vector<std::string> PlayerLookChoice::GetAllBodyEquipPropID() const {
  std::vector<std::string> ids;
  for (const Equipment& item : ChosenParts()) ids.push_back(item.propid());
  return ids;
}

CreatePlayerUIData& CreatePlayerUIData::Instance() { return engine::Single<CreatePlayerUIData>(); }

std::array<int, 6> CreatePlayerUIData::AbilitysConfigFor(TeamInitialAbility level) {
  // One star and two weak links, except at the top, where a star would be rated 100.
  if (level == TeamInitialAbility::大师) return {85, 85, 92, 91, 91, 91};
  const int mean = static_cast<int>(level);
  // The offsets cancel out, so the average equals the level: 65 gives 60, 60, 75, 65, 65 and 65.
  return {mean - 5, mean - 5, mean + 10, mean, mean, mean};
}

bool CreatePlayerUIData::Offers(const Equipment& item) const {
  if (item.pricetype() != protobuf::FREE) return false;
  // Of the free hair, just the starter item passes. An id that is not a number compares unequal
  // and is left out.
  return item.proptype() != Equipment::Hair ||
         engine::ParseNumber<int>(item.propid()) == kStarterHair;
}

CreatePlayerUIDataForEditor& CreatePlayerUIDataForEditor::Instance() {
  return engine::Single<CreatePlayerUIDataForEditor>();
}

}  // namespace soccer
