#pragma once
// The small design tables shipped as XML under res/xml/, one singleton per file. Files are found
// through the engine's search paths, so a copy unpacked by a resource update wins.
//
// Reading rules: rows are the child elements of the root element in document order (vip.xml: the
// top-level elements themselves); element names are not looked at. A missing or malformed integer
// attribute reads as 0, a missing text attribute as "". A missing or malformed file leaves the
// table empty and logs "load <file> failed.".

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class XmlTableBase {
 public:
  virtual ~XmlTableBase() = default;
  // Reads the table's file (replacing what it held). False when the file is missing or malformed:
  // then "load <name> failed." is logged, followed by a line with the file's path and the reason.
  bool loadXml();
  // Same, from the bytes of a file; `source` names it in the reason line.
  bool loadXmlData(const char* data, size_t size, const std::string& source = std::string());
  virtual void clear() = 0;
  // "res/xml/<name>"
  std::string path() const { return std::string("res/xml/") + fileName(); }
  virtual const char* fileName() const = 0;

 protected:
  // Reads one row.
  virtual void readRow(const tinyxml2::XMLElement& row) = 0;
  // vip.xml reads the top-level elements instead of the root's children.
  virtual bool rowsAreTopLevel() const { return false; }

  static int intAttr(const tinyxml2::XMLElement& e, const char* name);
  static std::string textAttr(const tinyxml2::XMLElement& e, const char* name);
  // Calls f for each child element of e, in document order.
  template <class F>
  static void forEachChild(const tinyxml2::XMLElement& e, F f);
};

// ---- gifts.xml: gift packs and their contents (first row of a type wins) ----
struct st_libao_item {
  int type = 0;
  int num = 0;
};
struct st_libao {
  int type = 0;
  std::vector<st_libao_item> items;
};
class XmlLibao : public XmlTableBase {
 public:
  static XmlLibao* getInstance();
  const st_libao* getLibaoByType(int type) const;
  void clear() override { rows_.clear(); }
  const char* fileName() const override { return "gifts.xml"; }
  size_t size() const { return rows_.size(); }

 protected:
  void readRow(const tinyxml2::XMLElement& row) override;

 private:
  std::map<int, st_libao> rows_;
};

// ---- skill_book.xml: hero experience of a fight outside the campaign, by player level ----
class XmlSkillBook : public XmlTableBase {
 public:
  static XmlSkillBook* getInstance();
  int getExpByLevel(int level) const;
  void clear() override { rows_.clear(); }
  const char* fileName() const override { return "skill_book.xml"; }
  size_t size() const { return rows_.size(); }

 protected:
  void readRow(const tinyxml2::XMLElement& row) override;

 private:
  std::map<int, int> rows_;
};

// ---- rank_score.xml: arena score by rank range ----
struct st_rank_score {
  int min = 0;
  int max = 0;
  int score = 0;
};
class XmlRankScore : public XmlTableBase {
 public:
  static XmlRankScore* getInstance();
  // Score of the first row with min <= rank <= max; 0 when none matches.
  int getScoreByRank(int rank) const;
  void clear() override { rows_.clear(); }
  const char* fileName() const override { return "rank_score.xml"; }
  size_t size() const { return rows_.size(); }

 protected:
  void readRow(const tinyxml2::XMLElement& row) override;

 private:
  std::vector<st_rank_score> rows_;
};

// ---- weijiao_rule.xml: siege-event rewards by rule type and rank ----
typedef int RuleType;
struct st_weijiao_reward {
  int coin = 0;
  int yuanbao = 0;
};
class XmlWeiJiaoRule : public XmlTableBase {
 public:
  static XmlWeiJiaoRule* getInstance();
  // {coin, yuanbao}; {0, 0} when the type or the rank is absent.
  st_weijiao_reward getReward(RuleType type, int rank) const;
  void clear() override { rows_.clear(); }
  const char* fileName() const override { return "weijiao_rule.xml"; }
  size_t size() const { return rows_.size(); }

 protected:
  void readRow(const tinyxml2::XMLElement& row) override;

 private:
  std::map<int, std::map<int, st_weijiao_reward>> rows_;
};

// ---- vip.xml: money each VIP level stands for (rows are the top-level elements) ----
class XmlVip : public XmlTableBase {
 public:
  static XmlVip* getInstance();
  int getMoneyByLevel(int level) const;
  // The highest level the table has; 0 when it is empty.
  int getMaxLevel() const { return rows_.empty() ? 0 : rows_.rbegin()->first; }
  void clear() override { rows_.clear(); }
  const char* fileName() const override { return "vip.xml"; }
  size_t size() const { return rows_.size(); }

 protected:
  void readRow(const tinyxml2::XMLElement& row) override;
  bool rowsAreTopLevel() const override { return true; }

 private:
  std::map<int, int> rows_;
};

// ---- hero_exp.xml: hero experience per hero level ----
struct st_hero_exp {
  int level = 0;
  int exp = 0;
  int to_next_level = 0;
};
class XmlHeroExp : public XmlTableBase {
 public:
  static XmlHeroExp* getInstance();
  const st_hero_exp* getExpInfoByLevel(int level) const;
  void clear() override { rows_.clear(); }
  const char* fileName() const override { return "hero_exp.xml"; }
  size_t size() const { return rows_.size(); }

 protected:
  void readRow(const tinyxml2::XMLElement& row) override;

 private:
  std::map<int, st_hero_exp> rows_;
};

// ---- res.xml: small and big picture of every item identifier 1-8999 (first row wins) ----
struct st_resource {
  int type = 0;
  std::string img_s;
  std::string img_l;
};
class XmlResource : public XmlTableBase {
 public:
  static XmlResource* getInstance();
  const st_resource* getResByType(int id) const;
  void clear() override {
    rows_.clear();
    byId_.clear();
  }
  const char* fileName() const override { return "res.xml"; }
  size_t size() const { return rows_.size(); }

 protected:
  void readRow(const tinyxml2::XMLElement& row) override;

 private:
  std::unordered_map<int, st_resource> rows_;
  // The rows of 0-9999 (the things a record is built for) by identifier: every record built from a
  // reply, and a login builds hundreds, looks its pictures up here.
  static constexpr int kDirectIds = 10000;
  std::vector<const st_resource*> byId_;
};

// ---- hero_position.xml, hero_half_pos.xml, hero_fight_position.xml: figure offsets ----
struct st_hero_position {
  int type = 0;
  int x = 0;
  int y = 0;
};
struct st_hero_half_position {
  int type = 0;
  int x = 0;
  int y = 0;
};
struct st_hero_fight_position {
  int type = 0;
  int x = 0;
  int y = 0;
  int s = 0;  // scale in percent
};
class XmlHeroPosition : public XmlTableBase {
 public:
  static XmlHeroPosition* getInstance();
  const st_hero_position* getHeroPositionByType(int heroId) const;
  void clear() override { rows_.clear(); }
  const char* fileName() const override { return "hero_position.xml"; }
  size_t size() const { return rows_.size(); }

 protected:
  void readRow(const tinyxml2::XMLElement& row) override;

 private:
  std::map<int, st_hero_position> rows_;
};
class XmlHeroHalfPosition : public XmlTableBase {
 public:
  static XmlHeroHalfPosition* getInstance();
  const st_hero_half_position* getHeroHalfPositionByType(int heroId) const;
  void clear() override { rows_.clear(); }
  const char* fileName() const override { return "hero_half_pos.xml"; }
  size_t size() const { return rows_.size(); }

 protected:
  void readRow(const tinyxml2::XMLElement& row) override;

 private:
  std::map<int, st_hero_half_position> rows_;
};
class XmlHeroFightPosition : public XmlTableBase {
 public:
  static XmlHeroFightPosition* getInstance();
  // (The fight-position table answers under the half-position table's operation name.)
  const st_hero_fight_position* getHeroHalfPositionByType(int heroId) const;
  void clear() override { rows_.clear(); }
  const char* fileName() const override { return "hero_fight_position.xml"; }
  size_t size() const { return rows_.size(); }

 protected:
  void readRow(const tinyxml2::XMLElement& row) override;

 private:
  std::map<int, st_hero_fight_position> rows_;
};

// ---- levelspostion.xml: chapter-map positions by layout type and identifier ----
typedef int LevelsType;
struct st_levels_pos {
  int posx = 0;
  int posy = 0;
};
class XmlLevelsPostion : public XmlTableBase {
 public:
  static XmlLevelsPostion* getInstance();
  // {posx, posy}; {0, 0} when absent.
  st_levels_pos getPos(LevelsType type, int id) const;
  void clear() override { rows_.clear(); }
  const char* fileName() const override { return "levelspostion.xml"; }
  size_t size() const { return rows_.size(); }

 protected:
  void readRow(const tinyxml2::XMLElement& row) override;

 private:
  std::map<int, std::map<int, st_levels_pos>> rows_;
};

// ---- task_daily_name.xml: picture name of each daily-task kind (first row wins) ----
struct st_image_name {
  int id = 0;
  std::string name;
};
class XmlTaskDailyName : public XmlTableBase {
 public:
  static XmlTaskDailyName* getInstance();
  // The name of that id, or null.
  const char* getImageNameById(int id) const;
  void clear() override { rows_.clear(); }
  const char* fileName() const override { return "task_daily_name.xml"; }
  size_t size() const { return rows_.size(); }

 protected:
  void readRow(const tinyxml2::XMLElement& row) override;

 private:
  std::map<int, st_image_name> rows_;
};

// ---- illegal_str.xml: words that names and chat lines must not contain ----
class XmlIllegalString : public XmlTableBase {
 public:
  static XmlIllegalString* getInstance();
  // True when any listed word occurs in the text (case-sensitive substring; an empty word matches
  // every text).
  bool hasIllegalString(const std::string& text) const;
  void clear() override { rows_.clear(); }
  const char* fileName() const override { return "illegal_str.xml"; }
  size_t size() const { return rows_.size(); }

 protected:
  void readRow(const tinyxml2::XMLElement& row) override;

 private:
  std::vector<std::string> rows_;
};
