#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "engine/core/ordered_map.h"
#include "gamedata/table_rows.h"

namespace soccer {

// A table's rows by ID, in file order.
template <class Row>
using Table = engine::OrderedMap<int, Row>;

// The store of all data tables. Most code reads them through ShopDatas.
class TXDataManager {
 public:
  // Loads every table afresh. One that is missing or faulty is logged and left out.
  void Load();

  // Null when the table is not loaded. The rows outlive a later Load().
  template <class Row>
  std::shared_ptr<const Table<Row>> GetList() const {
    const auto table = tableDataDic.find(Row::kTable);
    if (table == tableDataDic.end()) return nullptr;
    return std::static_pointer_cast<const Table<Row>>(table->second);
  }

  // Null when the table is not loaded or has no such row.
  template <class Row>
  const Row* Get(int id) const {
    const auto table = GetList<Row>();
    return table && table->contains(id) ? &table->at(id) : nullptr;
  }

  size_t TableCount() const { return tableDataDic.size(); }

 private:
  template <class Row>
  void ParseOneDataTable();

  std::map<std::string_view, std::shared_ptr<const void>> tableDataDic;
};

// Owns the store, which is empty until start-up calls dataManager.Load().
struct EasyDataManager {
  static EasyDataManager& Instance();

  TXDataManager dataManager;
};

}  // namespace soccer
