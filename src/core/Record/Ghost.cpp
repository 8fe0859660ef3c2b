/*
 * Orders soul stacks by the star of their hero's record, looked up at each comparison; equal stars
 * compare false both ways.
 */
#include "core/Record/Ghost.h"

#include "core/Record/CDataManager.h"

namespace {
int heroStar(int heroId) {
  const CDataManager* data = CDataManager::Instance();
  const cHeroItem* r = data ? data->GetHero(heroId) : nullptr;
  return r ? r->star : 0;
}
}  // namespace

bool Ghost::SortByStar(Ghost* a, Ghost* b) { return heroStar(a->getType()) > heroStar(b->getType()); }
