/*
 * Creates, fills and tears down the one store of static game data and turns item identifiers into
 * texts, pictures and stars. Create() allocates the tables and then reads them; until Destory()
 * look-ups go straight to those tables. Texts take two steps: an identifier becomes a string-table
 * key by arithmetic on its range, then TextOf() turns the key into words. Descriptions of
 * consumables build on names, pictures on the XML resource rows, and stars on the records.
 */
#include "core/Record/CDataManager.h"

#include <charconv>
#include <cstring>

#include "core/Common/GameReset.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/ItemKind.h"
#include "core/Record/XmlTables.h"
#include "engine/base/Log.h"

// Null before Create() and again after Destory(), so code that may run outside that span tests
// Instance() first, as Consumable and EquipPiece do.
CDataManager* CDataManager::s_instance = nullptr;

namespace {

// A key or file name of one number: prefix, number, suffix ("J" 7, "CZ" 21 ".png"). Built by hand:
// a login names a few hundred of them, and the printf machinery was a tenth of the time its records
// took to build.
std::string numberedKey(const char* prefix, int n, const char* suffix = "") {
  // Sixteen characters are enough for any 32-bit int: the longest, "-2147483648", takes 11.
  // to_chars writes no closing zero, which is why the digits are appended by their end pointer.
  char digits[16];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, n);
  std::string out(prefix);
  out.append(digits, written.ptr);
  out.append(suffix);
  return out;
}

// The thirteen XML tables in load order.
std::vector<XmlTableBase*> xmlTables() {
  // The destructor walks this list too, so a table added here is both loaded and cleared.
  return {XmlLibao::getInstance(),        XmlSkillBook::getInstance(),        XmlRankScore::getInstance(),
          XmlWeiJiaoRule::getInstance(),  XmlVip::getInstance(),              XmlHeroExp::getInstance(),
          XmlResource::getInstance(),     XmlHeroPosition::getInstance(),     XmlHeroHalfPosition::getInstance(),
          XmlHeroFightPosition::getInstance(), XmlLevelsPostion::getInstance(), XmlTaskDailyName::getInstance(),
          XmlIllegalString::getInstance()};
}

}  // namespace

void CDataManager::Create() {
  if (s_instance) return;
  // The pointer is set before load() runs, so during loading Instance() already answers, with
  // tables that may still be empty.
  s_instance = new CDataManager();
  s_instance->load();
}

void CDataManager::Destory() {
  // The pointer is cleared only after the destructor has finished, so Instance() is still non-null
  // while kTablesDropped is being sent. Deleting null does nothing, so a call without an instance
  // is harmless.
  delete s_instance;
  s_instance = nullptr;
}

// Allocates every table empty, so the getters can dereference them without a null check; the rows
// come from load().
CDataManager::CDataManager()
    : m_hero(new cHero),
      m_skill(new cSkill),
      m_weapon(new cWeapon),
      m_armor(new cArmor),
      m_horse(new cHorse),
      m_ornament(new cOrnament),
      m_level(new cLevel),
      m_partSkill(new cPartSkill),
      m_fate(new cFate),
      m_consumables(new cConsumables),
      m_altar(new cAltar),
      m_lordExp(new cLordExp),
      m_daily(new cDaily),
      m_task(new cTaskDay) {}

void CDataManager::load() {
  // ResManager must exist before Create(), since its pointer is used unchecked. The results of
  // ReadS are dropped on purpose, so that one unreadable table does not keep the rest from
  // loading.
  ResManager* res = ResManager::GetSingletonPtr();
  cData* tables[] = {m_hero.get(),      m_skill.get(), m_weapon.get(), m_armor.get(),   m_horse.get(),
                     m_ornament.get(),  m_level.get(), m_partSkill.get(), m_fate.get(), m_consumables.get(),
                     m_altar.get(),     m_lordExp.get(), m_daily.get(), m_task.get()};
  // A table that cannot be read is logged by ReadS and stays empty.
  for (cData* t : tables) (void)t->ReadS(res->GetPath(t->FileName()));
  for (XmlTableBase* x : xmlTables()) x->loadXml();
}

// The tables are reset by hand because members are otherwise destroyed after the destructor body,
// which would put their end after the notice below. The XML tables are singletons this class does
// not own, so they are emptied, not deleted.
CDataManager::~CDataManager() {
  m_hero.reset();
  m_skill.reset();
  m_weapon.reset();
  m_armor.reset();
  m_horse.reset();
  m_ornament.reset();
  m_partSkill.reset();
  m_fate.reset();
  m_consumables.reset();
  m_level.reset();
  m_altar.reset();
  m_lordExp.reset();
  m_daily.reset();
  m_task.reset();
  // The chapter positions keep their rows until the process ends.
  for (XmlTableBase* x : xmlTables())
    if (x != XmlLevelsPostion::getInstance()) x->clear();
  // Whatever reacts to this notice must not look records up through the instance: the tables are
  // already gone.
  GameReset::notify(GameReset::kTablesDropped);
  m_chat.clear();
}

cEquipItem* CDataManager::GetEquip(int id) const {
  switch (itemKindOf(id)) {
    case ItemKind::Weapon: return GetWeapon(id);
    case ItemKind::Armour: return GetArmor(id);
    case ItemKind::Horse: return GetHorse(id);
    case ItemKind::Ornament: return GetOrnament(id);
    default: return nullptr;
  }
}

// ---- Texts ---------------------------------------------------------------------------------------

std::string CDataManager::TextOf(const std::string& key) {
  if (!StringManager::peekInstance()) return key;
  return StringManager::GetSingletonPtr()->GetString(key.c_str());
}

// Name and description share one letter per range, with names on odd numbers and descriptions on
// even ones: hero 1 has J1 and J2, hero 2 has J3 and J4, and skill 1000 starts again at K1. From
// 8000 up the key holds the whole identifier instead, as in "NPC_8001".
std::string CDataManager::NameKeyOf(int id) {
  if (id >= 1 && id <= 999) return numberedKey("J", 2 * id - 1);
  if (id >= 1000 && id <= 1999) return numberedKey("K", 2 * (id - 999) - 1);
  if (id >= 2000 && id <= 2999) return numberedKey("L", 2 * (id - 1999) - 1);
  if (id >= 3000 && id <= 3999) return numberedKey("M", 2 * (id - 2999) - 1);
  if (id >= 4000 && id <= 4999) return numberedKey("N", 2 * (id - 3999) - 1);
  if (id >= 5000 && id <= 5999) return numberedKey("P", 2 * (id - 4999) - 1);
  if (id >= 6000 && id <= 6999) return numberedKey("Q", 2 * (id - 5999) - 1);
  if (id >= 8000 && id <= 8999) return numberedKey("NPC_", id);
  if (id >= 9000 && id <= 9999) return numberedKey("CS_", id);
  if (id >= 30001 && id <= 30999) return numberedKey("AF", id);
  if (id >= 31001 && id <= 36079) return numberedKey("AD", id);
  switch (id) {
    case 21001: return "A76";
    case 21002:
    case 24018: return "A75";
    case 21003: return "A77";
    case 21004: return "A78";
    case 21005: return "AB_5";
    case 22001: return "A429";
    // This is the name key of consumable 6072: 2 * (6072 - 5999) - 1 = 145.
    case 24013: return "Q145";
    default: return "";
  }
}

std::string CDataManager::DesKeyOf(int id) {
  if (id >= 1 && id <= 999) return numberedKey("J", 2 * id);
  if (id >= 1000 && id <= 1999) return numberedKey("K", 2 * (id - 999));
  if (id >= 2000 && id <= 2999) return numberedKey("L", 2 * (id - 1999));
  if (id >= 3000 && id <= 3999) return numberedKey("M", 2 * (id - 2999));
  if (id >= 4000 && id <= 4999) return numberedKey("N", 2 * (id - 3999));
  if (id >= 5000 && id <= 5999) return numberedKey("P", 2 * (id - 4999));
  if (id >= 6000 && id <= 6999) return numberedKey("Q", 2 * (id - 5999));
  // The same key as in NameKeyOf, so a fragment's name and description are one text.
  if (id >= 9000 && id <= 9999) return numberedKey("CS_", id);
  if (id >= 30001 && id <= 30999) return numberedKey("AG", id);
  if (id >= 31001 && id <= 36079) return numberedKey("AE", id);
  return "";
}

// Applies the hero formula without a range check, so it agrees with GetNameByID only for 1-999.
std::string CDataManager::GetHeroName(int id) const { return TextOf(numberedKey("J", 2 * id - 1)); }
std::string CDataManager::GetNameByID(int id) const { return TextOf(NameKeyOf(id)); }
std::string CDataManager::GetDesByID(int id) const {
  // A consumable that opens into the contents gifts.xml lists for it says what they are ("Opens into
  // Gold x300, Great Rune x2."), whatever its own text says.
  if (id >= 6000 && id <= 6999) {
    const st_libao* pack = XmlLibao::getInstance()->getLibaoByType(id);
    if (pack && !pack->items.empty()) {
      std::string contents;
      // Only names are asked for here, so a pack inside a pack is listed by name and not opened in
      // turn.
      for (const st_libao_item& item : pack->items)
        contents += TextFormat::format(contents.empty() ? "%s x%d" : ", %s x%d", {GetNameByID(item.type), item.num});
      return TextFormat::format(TextOf("T_5"), {contents});
    }
  }
  std::string text = TextOf(DesKeyOf(id));
  // The pouches and chests of 6092-6104 say how much they hold: their text is a format filled with the
  // record's shop value.
  if (id >= 6092 && id <= 6104) {
    // Without a record the format text is returned unfilled.
    if (const cConsumablesItem* item = GetConsumables(id)) text = TextFormat::format(text, {item->shopValue});
  }
  return text;
}

std::string CDataManager::GetImageSById(int id) {
  if (id >= 1 && id <= 8999) {
    const st_resource* row = XmlResource::getInstance()->getResByType(id);
    // An identifier with no picture row gets the blank picture, never the previous answer.
    m_imageBuf = row ? row->img_s : "Tx_248.png";
    return m_imageBuf;
  }
  if (id >= 9000 && id <= 9999) {
    const cPartSkillItem* r = GetPartSkill(id);
    // A record with picture 5 gives "CZ21.png".
    m_imageBuf = r ? numberedKey("CZ", r->picture + 16, ".png") : "Tx_248.png";
    return m_imageBuf;
  }
  switch (id) {
    case 21001: m_imageBuf = "XHP6116x.png"; break;
    case 21002: m_imageBuf = "XHP6117x.png"; break;
    case 21003: m_imageBuf = "Gy107.png"; break;
    case 21004: m_imageBuf = "Gy106.png"; break;
    case 21005: m_imageBuf = "Gy38.png"; break;
    default: m_imageBuf = "Tx_248.png"; break;
  }
  return m_imageBuf;
}

int CDataManager::GetStartById(int id) const {
  if (id == itemid::kSilver) return 4;
  if (id == itemid::kGold) return 5;
  const ItemKind kind = itemKindOf(id);
  if (kind == ItemKind::Souls || kind == ItemKind::Skill || isEquipment(kind)) {
    const cDataItem* r = nullptr;
    // Two stars is the answer for a missing record as well. In the cases below, the comma keeps
    // both assignments under the if, so r stays null when nothing was found.
    int star = 2;
    switch (kind) {
      case ItemKind::Souls:
        if (auto* h = GetHero(id)) star = h->star, r = h;
        break;
      case ItemKind::Skill:
        if (auto* s = GetSkill(id)) star = s->star, r = s;
        break;
      default: if (auto* e = GetEquip(id)) star = e->star, r = e; break;
    }
    return r ? star : 2;
  }
  if (kind == ItemKind::Consumable) {
    const cConsumablesItem* c = GetConsumables(id);
    if (!c) return 2;
    // Folds the 1-25 scale into stars 2-6, five steps to a star: 5 gives 2, 6 gives 3, 13 gives 4
    // and 25 gives 6. A value outside 1-25 is returned as it is.
    const int s = c->star;
    if (s >= 1 && s <= 5) return 2;
    if (s >= 6 && s <= 10) return 3;
    if (s >= 11 && s <= 15) return 4;
    if (s >= 16 && s <= 20) return 5;
    if (s >= 21 && s <= 25) return 6;
    return s;
  }
  return 2;
}

// ---- Chat history ----------------------------------------------------------------------------

void CDataManager::AddChatList(const chat_item& entry) {
  // Appending comes first, so the list may hold 50 entries for a moment before the oldest is
  // dropped.
  m_chat.push_back(entry);
  while (m_chat.size() > static_cast<size_t>(kChatKeep)) m_chat.pop_front();
}

// A copy, oldest entry first; changing it leaves the history alone.
std::vector<chat_item> CDataManager::GetChatList() const { return std::vector<chat_item>(m_chat.begin(), m_chat.end()); }
