#pragma once
// The skill fragments the player owns, grouped by the skill they compound into, and the up to three
// opponents offered for a fragment robbery.

#include <memory>
#include <string>
#include <vector>

// One owned fragment.
class pskill_item_data {
 public:
  virtual ~pskill_item_data() = default;
  int get_pskill_id() const { return m_pskill_id; }
  int get_skill_id() const { return m_skill_id; }
  int get_skill_num() const { return m_skill_num; }
  int get_pskill_total() const { return m_total; }
  int get_pskill_own_num() const { return m_own_num; }
  const std::string& get_unique_id() const { return m_unique_id; }
  void consume() { --m_own_num; }

  int m_pskill_id = 0;
  int m_skill_id = 0;
  int m_own_num = 0;
  int m_skill_num = 7;
  int m_total = 0;
  std::string m_unique_id;
};

// One target skill's group of distinct fragments (room for six).
class pskill_vitem {
 public:
  static const int kMaxFragments = 6;
  virtual ~pskill_vitem() = default;

  int get_num() const { return m_num; }
  int get_total() const { return m_total; }
  int get_skill_id() const { return m_skill_id; }
  int get_skill_num() const { return m_skill_num; }
  // Sets the number of fragments held (kept within the group's references).
  void setNum(int n);
  bool check_exist_pskill_id(int fragmentId) const;
  // Appends, in partskill.bin order, every fragment of the group's skill that the group does not hold.
  void get_need_pskill_id(std::vector<int>& out) const;
  // The i-th held fragment, or null.
  pskill_item_data* get_item(int i) const;
  // Adds a held fragment; false when the group is full.
  bool add(pskill_item_data* item);

  int m_num = 0;
  int m_total = 0;
  int m_skill_id = 0;
  int m_skill_num = 0;
  pskill_item_data* m_items[kMaxFragments] = {};
};

class pskill_data {
 public:
  static void create();
  static pskill_data* instance() { return s_instance; }
  static void destory();
  virtual ~pskill_data() = default;

  // Records an owned fragment under its target skill's group (count -1 stands for one).
  void add_item(int fragmentId, const std::string& uniqueId, int count);
  // Deletes every fragment record and every group.
  void clearAll();
  pskill_vitem* find_vitem(int skillId) const;
  int getItemNumBySkillID(int skillId) const;
  int get_item_num() const { return static_cast<int>(m_vitems.size()); }
  pskill_vitem* get_item_by_index(int i) const;
  // Removes the first group of that skill.
  void delete_itme(int skillId);
  void setVitemNull(int skillId);
  int parse_vitem() { return 1; }
  // Every fragment record, in arrival order.
  const std::vector<std::unique_ptr<pskill_item_data>>& items() const { return m_items; }

 private:
  pskill_data() = default;
  std::vector<std::unique_ptr<pskill_item_data>> m_items;
  std::vector<std::unique_ptr<pskill_vitem>> m_vitems;
  static pskill_data* s_instance;
};

// One robbery opponent.
class fight_pskill_item {
 public:
  static const size_t kNameMax = 63;
  virtual ~fight_pskill_item() = default;
  // Sets the name, cut to 63 bytes on a UTF-8 boundary.
  void set_name(const std::string& name);

  int level = 1;
  std::string name;
  int heroes[3] = {0, 0, 0};
  int frag_type = 1;
  std::string user_id;
};

namespace game {
class m_fragments_list;
}

class fight_pskill_data {
 public:
  virtual ~fight_pskill_data() = default;
  // Fills the three slots from an opponents reply (level, name, fragment, up to three heroes, id);
  // slots without an opponent are left empty.
  void set_from_reply(const game::m_fragments_list& reply);
  // Replaces slot i (0-2) with a copy of item; out of range does nothing.
  void set_data(int i, const fight_pskill_item& item);
  fight_pskill_item* get_data(int i) const;
  void clear_data();

 private:
  std::unique_ptr<fight_pskill_item> m_slots[3];
};
