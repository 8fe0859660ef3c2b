#pragma once
// The static game data: owns the fourteen record tables, loads the XML tables, and answers what the
// screens ask about an item identifier (its record, name, description, small picture and star). It
// also keeps the recent world-chat history between visits to the chat screen.
//
// Item identifier ranges (inclusive): 1-999 hero (and its soul), 1000-1999 skill, 2000-2999 weapon,
// 3000-3999 armour, 4000-4999 horse, 5000-5999 ornament, 6000-6999 consumable, 7000-7999 picture
// only, 8000-8999 non-player fighter, 9000-9999 skill fragment, 21001 silver, 21002 gold, 21003
// strength, 21004 combat points, 21005 player experience, 21006 VIP level, 22001, 24013 and 24018
// fixed rewards, 23000-23999 renown kinds, 30001-30999 and 31001-36079 name/description-only ranges.
//
// An identifier without a record never crashes a look-up: names and descriptions give the empty key's
// text, pictures "Tx_248.png" (or the previous picture for 1-8999), stars 2.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Record/cLevel.h"
#include "core/Record/cTables.h"
#include "core/Record/chat_item.h"

class CDataManager {
 public:
  static const int kChatKeep = 49;

  static void Create();
  static CDataManager* Instance() { return s_instance; }
  static void Destory();
  // Its destruction, after the tables are gone, is GameReset's kTablesDropped: screens that remember
  // what they already received this session (the main city) forget it so a new session asks again.

  virtual ~CDataManager();

  // ---- Records -------------------------------------------------------------------------------
  cHeroItem* GetHero(int id) const { return m_hero->Get(id); }
  cSkillItem* GetSkill(int id) const { return m_skill->Get(id); }
  cEquipItem* GetWeapon(int id) const { return m_weapon->Get(id); }
  cEquipItem* GetArmor(int id) const { return m_armor->Get(id); }
  cEquipItem* GetHorse(int id) const { return m_horse->Get(id); }
  cEquipItem* GetOrnament(int id) const { return m_ornament->Get(id); }
  cLevelItem* GetLevel(int chapterId) const { return m_level->Get(chapterId); }
  cPartSkillItem* GetPartSkill(int id) const { return m_partSkill->Get(id); }
  cFateItem* GetFate(int id) const { return m_fate->Get(id); }
  cConsumablesItem* GetConsumables(int id) const { return m_consumables->Get(id); }
  cPairItem* GetAltar(int level) const { return m_altar->Get(level); }
  cPairItem* GetLordExp(int level) const { return m_lordExp->Get(level); }
  cRewardItem* GetDaily(int type) const { return m_daily->Get(type); }
  cRewardItem* GetTask(int type) const { return m_task->Get(type); }
  // The weapon, armour, horse or ornament record of an identifier of those ranges, or null.
  cEquipItem* GetEquip(int id) const;

  int GetHeroNum() const { return m_hero->GetItemNum(); }
  int GetSkillNum() const { return m_skill->GetItemNum(); }
  int GetWeaponNum() const { return m_weapon->GetItemNum(); }
  int GetArmorNum() const { return m_armor->GetItemNum(); }
  int GetHorseNum() const { return m_horse->GetItemNum(); }
  int GetOrnamentNum() const { return m_ornament->GetItemNum(); }
  int GetLevelNum() const { return m_level->GetItemNum(); }  // chapters
  int GetPartSkillNum() const { return m_partSkill->GetItemNum(); }
  int GetFateNum() const { return m_fate->GetItemNum(); }
  int GetConsumablesNum() const { return m_consumables->GetItemNum(); }

  // Star-ordered identifier lists (highest star first); 0 out of range.
  int GetHeroSNum() const { return m_hero->GetSNum(); }
  int GetHeroS(int i) const { return m_hero->GetSItem(i); }
  int GetSkillSNum() const { return m_skill->GetSNum(); }
  int GetSkillS(int i) const { return m_skill->GetSItem(i); }
  int GetWeaponSNum() const { return m_weapon->GetSNum(); }
  int GetWeaponS(int i) const { return m_weapon->GetSItem(i); }
  int GetArmorSNum() const { return m_armor->GetSNum(); }
  int GetArmorS(int i) const { return m_armor->GetSItem(i); }
  int GetHorseSNum() const { return m_horse->GetSNum(); }
  int GetHorseS(int i) const { return m_horse->GetSItem(i); }
  int GetOrnamentSNum() const { return m_ornament->GetSNum(); }
  int GetOrnamentS(int i) const { return m_ornament->GetSItem(i); }
  int GetLevelSNum() const { return m_level->GetSNum(); }
  int GetLevelS(int i) const { return m_level->GetSItem(i); }
  int GetPartSkillSNum() const { return m_partSkill->GetSNum(); }
  int GetPartSkillS(int i) const { return m_partSkill->GetSItem(i); }
  int GetFateSNum() const { return m_fate->GetSNum(); }
  int GetFateS(int i) const { return m_fate->GetSItem(i); }
  int GetConsumablesSNum() const { return m_consumables->GetSNum(); }
  int GetConsumablesS(int i) const { return m_consumables->GetSItem(i); }

  int GetFateByHero(int heroId, std::vector<cFateItem>& out) const { return m_fate->GetFateByHero(heroId, out); }
  int get_pskill_by_id(int skillId, std::vector<cPartSkillItem>& out) const {
    return m_partSkill->get_pskill_by_id(skillId, out);
  }

  // The tables themselves.
  cHero& HeroTable() const { return *m_hero; }
  cSkill& SkillTable() const { return *m_skill; }
  cWeapon& WeaponTable() const { return *m_weapon; }
  cArmor& ArmorTable() const { return *m_armor; }
  cHorse& HorseTable() const { return *m_horse; }
  cOrnament& OrnamentTable() const { return *m_ornament; }
  cLevel& LevelTable() const { return *m_level; }
  cPartSkill& PartSkillTable() const { return *m_partSkill; }
  cFate& FateTable() const { return *m_fate; }
  cConsumables& ConsumablesTable() const { return *m_consumables; }
  cAltar& AltarTable() const { return *m_altar; }
  cLordExp& LordExpTable() const { return *m_lordExp; }
  cDaily& DailyTable() const { return *m_daily; }
  cTaskDay& TaskTable() const { return *m_task; }

  // ---- Texts, pictures, stars ----------------------------------------------------------------
  std::string GetHeroName(int id) const;  // "J%d" with 2id - 1
  std::string GetNameByID(int id) const;
  std::string GetDesByID(int id) const;
  // Small picture file name. 1-8999: the res.xml row's img_s, or the previous answer when there is
  // no row; fragments "CZ%d.png"; currencies their icons; anything else "Tx_248.png".
  std::string GetImageSById(int id);
  int GetStartById(int id) const;

  // String-table keys of an identifier's name and description ("" for the empty key).
  static std::string NameKeyOf(int id);
  static std::string DesKeyOf(int id);
  // The string-table text of a key (the key itself when the table lacks it or is not loaded).
  static std::string TextOf(const std::string& key);

  // ---- Chat history ------------------------------------------------------------------------------
  // Appends a line; at most 49 remain, the oldest going first.
  void AddChatList(const chat_item& entry);
  std::vector<chat_item> GetChatList() const;

 private:
  CDataManager();
  void load();

  std::unique_ptr<cHero> m_hero;
  std::unique_ptr<cSkill> m_skill;
  std::unique_ptr<cWeapon> m_weapon;
  std::unique_ptr<cArmor> m_armor;
  std::unique_ptr<cHorse> m_horse;
  std::unique_ptr<cOrnament> m_ornament;
  std::unique_ptr<cLevel> m_level;
  std::unique_ptr<cPartSkill> m_partSkill;
  std::unique_ptr<cFate> m_fate;
  std::unique_ptr<cConsumables> m_consumables;
  std::unique_ptr<cAltar> m_altar;
  std::unique_ptr<cLordExp> m_lordExp;
  std::unique_ptr<cDaily> m_daily;
  std::unique_ptr<cTaskDay> m_task;
  std::string m_imageBuf;  // the last picture answer
  std::deque<chat_item> m_chat;

  static CDataManager* s_instance;
};
