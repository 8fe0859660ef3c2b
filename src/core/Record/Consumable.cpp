/*
 * Fills a consumable's name, star and pictures from the static data at construction, leaving them
 * empty or 0 where there is none.
 */
#include "core/Record/Consumable.h"

#include "core/Record/CDataManager.h"
#include "core/Record/XmlTables.h"

namespace {
std::string nameOf(int id) {
  const CDataManager* data = CDataManager::Instance();
  return data ? data->GetNameByID(id) : std::string();
}
}  // namespace

Consumable::Consumable(int id) : type_(id), tableId_(id) {
  name_ = nameOf(id);
  star_ = GetStar();
  if (const st_resource* row = XmlResource::getInstance()->getResByType(id)) {
    sImage_ = row->img_s;
    bImage_ = row->img_l;
  }
}

// Star, pictures and tableId_ stay with the constructor's identifier, so GetStar() still reads the
// first record.
void Consumable::setType(int id) {
  type_ = id;
  name_ = nameOf(id);
}

int Consumable::GetStar() const {
  const CDataManager* data = CDataManager::Instance();
  const cConsumablesItem* r = data ? data->GetConsumables(tableId_) : nullptr;
  return r ? r->star : 0;
}

bool Consumable::SortByStar(Consumable* a, Consumable* b) { return a->getStar() > b->getStar(); }
