/*
 * Reads the item and pitch price lists, works out what an avatar wears and moves owned items on
 * and off players. An item's proptype acts as its slot. GetEquipments resolves the ids in a
 * player's record through DicEquipment, GetFinalEquip adds a keeper's gloves, and PutOn settles
 * each slot. addBoostEquip and removeBoostEquip keep three records in step: the player id on the
 * owned item, the player's boost list and the caller's set of owned ids.
 */
#include <algorithm>

#include "engine/core/sheet.h"
#include "foundation/vorm_debug.h"
#include "gamedata/catalogue_entry.h"
#include "gamedata/const_value.h"
#include "gamedata/csv_reader.h"
#include "gamedata/packed_files.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"

namespace soccer::ShopDatas {
namespace {

using protobuf::Equipment;

constexpr int kBaseBody = 0;
// Ids 1000 to 2999 are treated as shirts and shorts. Shirt 1100 goes with shorts 2100.
constexpr int kFirstShirt = 1000;
constexpr int kLastShorts = 2999;
constexpr int kShortsOffset = 1000;  // from a shirt's id to its shorts'
constexpr int kTransferMarketKit = 1100;

int ParseInt(const std::string& text) {
  if (const auto number = engine::ParseNumber<int>(text)) return *number;
  throw std::invalid_argument("Not a number: " + text);
}

// By name or by number.
template <class Enum>
Enum ParseMember(const std::string& text) {
  const auto& members = *google::protobuf::GetEnumDescriptor<Enum>();
  const auto number = engine::ParseNumber<int>(text);
  // A cell that parses as an integer is looked up by number, any other by name. An unknown member
  // throws, so a cast never yields a value outside the enum.
  const auto* member = number ? members.FindValueByNumber(*number) : members.FindValueByName(text);
  if (!member) throw std::invalid_argument("Not a " + members.name() + ": " + text);
  return static_cast<Enum>(member->number());
}

// Cells are taken by position, so the column order of the file matters. Column 0 is the id, which
// ReadShopList uses as the key. One bad number or enum cell throws and ends the whole load.
Equipment ParseItem(const CSVRow& row) {
  Equipment item;
  item.set_propid(row.at(1));
  item.set_namekey(row.at(2));
  item.set_descriptionkey(row.at(3));
  item.set_price(ParseInt(row.at(4)));
  item.set_boostvalue(ParseInt(row.at(5)));
  item.set_timelimit(ParseInt(row.at(6)));
  item.set_pricetype(ParseMember<protobuf::Enum_PriceType>(row.at(7)));
  item.set_proptype(ParseMember<Equipment::Enum_ShopPropType>(row.at(8)));
  item.set_boosttype(ParseMember<Equipment::Enum_BoostType>(row.at(9)));
  item.set_iconspritename(row.at(10));
  item.set_texpath(row.at(11));
  item.set_modelpath(row.at(12));
  item.set_sextype(ParseMember<Equipment::Enum_Sex>(row.at(13)));
  item.set_iconatlasname(row.at(14));
  return item;
}

TextMap<Equipment> ReadShopList() {
  // With 10 rows, r runs from 2 to 8. Comparing r + 1 with size() avoids size() - 1, which would
  // wrap around for an empty list.
  constexpr size_t kTitleRows = 2;
  const std::vector<CSVRow> rows =
      CSVReader::GetCSVDateWithTitle(ReadPackedFile("AssetToBundle/Documents/CSV/ShopList.csv"))
          .arrayDatas;
  TextMap<Equipment> items;
  // The last row is what follows the final line break.
  for (size_t r = kTitleRows; r + 1 < rows.size(); ++r) items.Set(rows[r][0], ParseItem(rows[r]));
  return items;
}

// Columns are found by title here, not by position. The scene id that keys the map is the bit that
// getCostBySceneId looks up.
engine::OrderedMap<int, protobuf::ScenePack> ReadScenePacks() {
  constexpr char kFile[] = "AssetToBundle/Documents/CSV/ScenePack.csv";
  const engine::Sheet sheet(kFile, ReadPackedFile(kFile));
  engine::OrderedMap<int, protobuf::ScenePack> packs;
  for (const auto& row : sheet.Rows()) {
    protobuf::ScenePack pack;
    pack.set_sceneid(sheet.Number<int>(row, "sceneId"));
    pack.set_scenename(sheet.Text(row, "sceneName"));
    pack.set_scenedesc(sheet.Text(row, "sceneDesc"));
    pack.set_unlockcoinsrequire(sheet.Text(row, "unlockCoinsRequire"));
    packs.Set(pack.sceneid(), pack);
  }
  return packs;
}

// Skips unknown ids without a log entry, unlike GetBoostEquipments.
void AppendKnownItems(const ItemIds& ids, EquipmentList& items) {
  for (const std::string& id : ids) {
    if (const Equipment* item = DicEquipment().Find(id)) items.push_back(*item);
  }
}

// Removes at most one match, so a second copy of an id stays in the list. Nothing happens without
// a match, as erasing end() is not allowed.
template <class Predicate>
void EraseFirst(ItemIds& ids, Predicate matches) {
  const auto found = std::find_if(ids.begin(), ids.end(), matches);
  if (found != ids.end()) ids.erase(found);
}

}  // namespace

const TextMap<Equipment>& DicEquipment() { return Cached<ReadShopList>(); }

const TextMap<Equipment>& LoadEquipmentList() { return Reload<ReadShopList>(); }

const Equipment& Item(int itemId) {
  if (const Equipment* item = DicEquipment().Find(std::to_string(itemId))) return *item;
  throw std::out_of_range(fmt::format("The catalogue has no item {}", itemId));
}

EquipmentList GetEquipments(const protobuf::SOCCER_PLAERR_INFO& player, bool useMyHomeCloth,
                            bool isTransferMarketPlayer) {
  ItemIds baseIds = player.list_defaultequipment();
  ItemIds boostIds = player.list_boostequipment();
  // The transfer market kit wins when both flags are set. The kit goes into both lists because a
  // boost shirt left in place would displace it; the base copy then gives way to the boost copy in
  // PutOn.
  if (isTransferMarketPlayer || useMyHomeCloth) {
    const int kit =
        isTransferMarketPlayer ? kTransferMarketKit : UserGlobalInfo::Instance().homeGameClothId;
    baseIds = getNewEquipFromNewClothId(baseIds, kit);
    boostIds = getNewEquipFromNewClothId(boostIds, kit);
  }
  // The body is required, so Item throws if the catalogue lacks it, while unknown ids from the
  // record are merely skipped.
  EquipmentList base{Item(kBaseBody)};
  EquipmentList boosts;
  AppendKnownItems(baseIds, base);
  AppendKnownItems(boostIds, boosts);
  return GetFinalEquip(std::move(base), boosts, player);
}

EquipmentList GetFinalEquip(EquipmentList baseEquips, const EquipmentList& boostEquips,
                            const protobuf::SOCCER_PLAERR_INFO& player) {
  // Added to the base items, so that gloves among the boosts can still displace the default pair.
  if (player.position() == protobuf::GK) {
    baseEquips.push_back(Item(ConstValue::Instance().i_defaultGKGloveID));
  }
  return PutOn(std::move(baseEquips), boostEquips);
}

EquipmentList PutOn(EquipmentList worn, const EquipmentList& items) {
  // Removal comes before the insertion, so the new items never displace each other: two of one
  // type would both be kept.
  std::erase_if(worn, [&](const Equipment& item) {
    return std::ranges::count(items, item.proptype(), &Equipment::proptype) > 0;
  });
  worn.insert(worn.end(), items.begin(), items.end());
  return worn;
}

EquipmentList GetBoostEquipments(const ItemIds& ids) {
  EquipmentList items;
  for (const std::string& id : ids) {
    if (const Equipment* item = DicEquipment().Find(id)) {
      items.push_back(*item);
    } else {
      engine::Log(engine::LogLevel::kError, "错误！没找到id为：" + id + " 的物件");
    }
  }
  return items;
}

ItemIds getNewEquipFromNewClothId(const ItemIds& ids, int clothId) {
  ItemIds dressed;
  for (const std::string& id : ids) {
    // An id that is not a number counts as 0, falls outside the kit range and is kept.
    const int number = engine::ParseNumber<int>(id).value_or(0);
    if (number < kFirstShirt || number > kLastShorts) *dressed.Add() = id;
  }
  VormDebug::Log("clothId:{}", clothId);
  dressed.Add(std::to_string(clothId));
  // Widened to 64 bits so that the sum cannot overflow an int.
  dressed.Add(std::to_string(int64_t{clothId} + kShortsOffset));
  return dressed;
}

uint64_t addBoostEquip(protobuf::SOCCER_PLAERR_INFO& player, std::set<uint64_t>& primaryList,
                       uint64_t primaryId) {
  const auto& owned = UserGlobalInfo::Instance().myItemDict;
  // Both lookups come before any change, so a failed one leaves the player and the set untouched.
  protobuf::MyItem& item = *owned.at(primaryId);
  const auto slot = Item(item.itemid()).proptype();
  if (primaryList.contains(primaryId)) {
    VormDebug::Log("你已经装备了这个物品:{}", primaryId);
    return 0;
  }

  // Ids that the catalogue lacks belong to no slot and are left alone.
  const auto isInSlot = [slot](const std::string& id) {
    const Equipment* other = DicEquipment().Find(id);
    return other && other->proptype() == slot;
  };
  // The boost list holds catalogue ids, while owned items are keyed by ids of their own, so the
  // slot has to be cleared in both places.
  EraseFirst(*player.mutable_list_boostequipment(), isInSlot);
  uint64_t displaced = 0;
  for (const auto& [id, worn] : owned) {
    if (worn->playerid() != player.playerid() || !isInSlot(std::to_string(worn->itemid())))
      continue;
    displaced = id;
    primaryList.erase(id);
    worn->set_playerid(0);
    break;
  }

  // Must follow the loop above, which would otherwise find the new item on this player and could
  // take it off again.
  item.set_playerid(player.playerid());
  player.add_list_boostequipment(std::to_string(item.itemid()));
  primaryList.insert(primaryId);
  return displaced;
}

void removeBoostEquip(protobuf::SOCCER_PLAERR_INFO& player, std::set<uint64_t>& primaryList,
                      uint64_t primaryId) {
  const auto item = UserGlobalInfo::Instance().myItemDict.ValueOr(primaryId);
  // An id that is not owned is logged and changes nothing.
  if (!item) return VormDebug::Log("你没有这个物品:{}", primaryId);
  item->set_playerid(0);
  const std::string itemId = std::to_string(item->itemid());
  EraseFirst(*player.mutable_list_boostequipment(),
             [&](const std::string& id) { return id == itemId; });
  primaryList.erase(primaryId);
}

int getCostBySceneId(int index, int /*priceType*/) {
  constexpr int kMostScenes = 8;
  if (index < 0 || index >= kMostScenes) return 0;
  // Scene ids are single bits: index 3 looks up pack 8. The price is the part after the star, so
  // "1*500" gives 500. An index outside 0 to 7 or a missing pack costs 0.
  const protobuf::ScenePack* pack = Cached<ReadScenePacks>().Find(1 << index);
  return pack ? ParseInt(engine::Split(pack->unlockcoinsrequire(), '*').at(1)) : 0;
}

}  // namespace soccer::ShopDatas
