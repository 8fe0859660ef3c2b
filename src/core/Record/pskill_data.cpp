/*
 * Groups skill fragments by the skill they build, and separately keeps three slots filled from a
 * fragment-list reply. add_item() stores each entry in m_items, which owns it, and puts a plain
 * pointer to it into the group of its target skill in m_vitems. Removing or emptying a group
 * therefore leaves the entries alive until clearAll().
 */
#include "core/Record/pskill_data.h"

#include "core/Record/CDataManager.h"
#include "core/Record/chat_item.h"
#include "engine/base/Log.h"
#include "protobuf/game.pb.h"

pskill_data* pskill_data::s_instance = nullptr;

// Keeps at most the first n references and clears the rest. With three held, 2 leaves the first
// two, while a larger n still leaves three.
void pskill_vitem::setNum(int n) {
  if (n < 0) n = 0;
  if (n > kMaxFragments) n = kMaxFragments;
  for (int i = n; i < kMaxFragments; ++i) m_items[i] = nullptr;
  // Never count a reference that is not there.
  int held = 0;
  while (held < n && m_items[held]) ++held;
  m_num = held;
}

bool pskill_vitem::check_exist_pskill_id(int fragmentId) const {
  for (int i = 0; i < m_num; ++i)
    if (m_items[i] && m_items[i]->get_pskill_id() == fragmentId) return true;
  return false;
}

// Appends to out without clearing it. If a skill's records are 9000, 9001 and 9002 and the group
// holds 9001, it adds 9000 and 9002.
void pskill_vitem::get_need_pskill_id(std::vector<int>& out) const {
  CDataManager* data = CDataManager::Instance();
  if (!data) return;
  std::vector<cPartSkillItem> all;
  data->get_pskill_by_id(m_skill_id, all);
  for (const auto& f : all)
    if (!check_exist_pskill_id(f.id)) out.push_back(f.id);
}

pskill_item_data* pskill_vitem::get_item(int i) const { return (i >= 0 && i < m_num) ? m_items[i] : nullptr; }

// Refuses only when full; add_item() tests for duplicates beforehand.
bool pskill_vitem::add(pskill_item_data* item) {
  if (m_num >= kMaxFragments) return false;
  m_items[m_num++] = item;
  return true;
}

void pskill_data::create() {
  if (!s_instance) s_instance = new pskill_data();
}

void pskill_data::destory() {
  delete s_instance;
  s_instance = nullptr;
}

void pskill_data::add_item(int fragmentId, const std::string& uniqueId, int count) {
  CDataManager* data = CDataManager::Instance();
  const cPartSkillItem* record = data ? data->GetPartSkill(fragmentId) : nullptr;
  if (!record) {
    engine::log("fragment %d has no partskill record and is not listed", fragmentId);
    return;
  }
  auto owned = std::make_unique<pskill_item_data>();
  owned->m_pskill_id = fragmentId;
  owned->m_skill_id = record->skillId;
  owned->m_total = record->needNum;
  owned->m_unique_id = uniqueId;
  // A count of -1 means one piece. With 0 or another negative count the entry is stored but not
  // put into a group.
  owned->m_own_num = count == -1 ? 1 : count;
  const bool held = owned->m_own_num > 0;
  // The pointer is taken before the move and stays valid as m_items grows, because the entry
  // itself does not move.
  pskill_item_data* item = owned.get();
  m_items.push_back(std::move(owned));

  if (pskill_vitem* group = find_vitem(item->m_skill_id)) {
    if (held && !group->check_exist_pskill_id(fragmentId) && !group->add(item))
      engine::log("skill %d already has %d fragments; fragment %d is not grouped", group->m_skill_id,
                  pskill_vitem::kMaxFragments, fragmentId);
    return;
  }
  auto group = std::make_unique<pskill_vitem>();
  group->m_skill_id = item->m_skill_id;
  group->m_total = item->m_total;
  // The group is created even when nothing is held, so the skill is listed with no fragments.
  if (held) {
    group->m_skill_num = item->m_skill_num;
    group->add(item);
  }
  m_vitems.push_back(std::move(group));
}

void pskill_data::clearAll() {
  // Groups go first because they point at entries owned by m_items.
  m_vitems.clear();
  m_items.clear();
}

pskill_vitem* pskill_data::find_vitem(int skillId) const {
  for (const auto& g : m_vitems)
    if (g->m_skill_id == skillId) return g.get();
  return nullptr;
}

int pskill_data::getItemNumBySkillID(int skillId) const {
  const pskill_vitem* g = find_vitem(skillId);
  return g ? g->get_num() : 0;
}

pskill_vitem* pskill_data::get_item_by_index(int i) const {
  if (i < 0 || i >= get_item_num()) return nullptr;
  return m_vitems[static_cast<size_t>(i)].get();
}

void pskill_data::delete_itme(int skillId) {
  for (auto it = m_vitems.begin(); it != m_vitems.end(); ++it) {
    if ((*it)->m_skill_id == skillId) {
      // Erasing invalidates the iterator, so the loop must end here.
      m_vitems.erase(it);
      return;
    }
  }
}

void pskill_data::setVitemNull(int skillId) {
  // Unlike delete_itme(), this leaves the emptied group in the list.
  if (pskill_vitem* g = find_vitem(skillId)) g->setNum(0);
}

void fight_pskill_item::set_name(const std::string& n) { name = chat_item::cut(n, kNameMax); }

void fight_pskill_data::set_data(int i, const fight_pskill_item& item) {
  if (i < 0 || i > 2) return;
  m_slots[i] = std::make_unique<fight_pskill_item>(item);
  // The name is cut again because a caller may have assigned the field directly.
  m_slots[i]->set_name(item.name);
}

fight_pskill_item* fight_pskill_data::get_data(int i) const {
  return (i >= 0 && i <= 2) ? m_slots[i].get() : nullptr;
}

void fight_pskill_data::clear_data() {
  for (auto& s : m_slots) s.reset();
}

void fight_pskill_data::set_from_reply(const game::m_fragments_list& reply) {
  // Clearing first leaves the later slots null when the reply has fewer than three users.
  clear_data();
  for (int i = 0; i < reply.users_size() && i < 3; ++i) {
    const game::FragUser& user = reply.users(i);
    fight_pskill_item item;
    item.level = user.level();
    item.set_name(user.name());
    item.frag_type = user.frag_type();
    for (int h = 0; h < user.cards_size() && h < 3; ++h) item.heroes[h] = user.cards(h);
    item.user_id = user.id();
    set_data(i, item);
  }
}
