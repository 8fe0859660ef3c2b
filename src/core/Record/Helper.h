#pragma once
// Static game formulas (experience curves, costs, altar levels, stage order), small text and time
// utilities, and the copy of shipped files into the writable folder that the table readers rely on.
// Helper keeps no state.
//
// Arithmetic follows the game's rules: single precision, truncation toward zero, and a value brought
// to the nearest integer is truncate(x + 0.5).

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

class Equipment;
class Skill;

namespace engine {
class Armature;
class Node;
class Sprite;
class Widget;
}  // namespace engine

class Helper {
 public:
  virtual ~Helper() = default;

  // ---- Player experience -------------------------------------------------------------------
  // Experience needed to go from level L to L + 1 (0 for L = 0 and for levels above 60).
  static int getTotalExpForPlayer(int level);
  // Cumulative experience at the end of level L: the sum of getTotalExpForPlayer(0..L).
  static int getAllLeveExpForPlayer(int level);
  // "0/0" below level 1, else "<experience inside the level>/<the level's need>".
  static std::string getPlayerExpString(int level, int exp);
  // Silver given for reaching player level L.
  static int getCoinByLeve(int level);

  // ---- Hero experience (hero_exp.xml) --------------------------------------------------------
  static int getTotalExpForHero(int level);
  static int getHeroLevelByExp(int exp, int star);
  static int getHeroMaxLevel(unsigned playerLevel);
  static int heroHp(int base, int level, float growth, int extra);
  static int heroAttack(int base, int level, float growth, int extra);
  static int heroDefense(int base, int level, float growth, int extra);
  static int heroForce(int base, int level, float growth, int extra);
  // Current line-up slot count (the player level argument is not used).
  static int getTeamMaxNumberByLevel(unsigned playerLevel);

  // ---- Skill experience -----------------------------------------------------------------------
  // Threshold of a level for a skill of the given star; 0 for a star outside 2-6. A level above
  // the star's highest gives the highest level's threshold, a level below 1 gives 0.
  static int getExpForSkill(int level, int star);
  static int getExpForSkillLevel(int level, int star);
  // Highest level whose threshold is at most exp; 1 for a star outside 2-6.
  static int getSkillLevelByExp(float exp, int star);
  // Highest level a skill of that star can reach (1 for a star outside 2-6).
  static int getSkillMaxLevel(int star);

  // ---- Equipment and altar -------------------------------------------------------------------
  static int getEquipUpdateCost(int id, int level, int star);
  static int getEquipMaxLevel(unsigned playerLevel);
  // Number of altar levels that exp covers in full (-1 for a negative exp). The level never passes
  // the last level of altar.bin: experience beyond it stays in the last level.
  static int getAltarLevel(int exp);
  // Experience reached inside the current altar level.
  static int getAlterCurrentExp(int exp);
  // altar.bin value of that level (0 when the table has no such level).
  static int getAlterLevelExp(int level);
  // Frame picture path ("res/S_wk%d.png") for a 1-25 quality.
  static std::string getItemBgByStar(int star);

  // ---- Owned item positions -----------------------------------------------------------------
  static int getEquipTypeByPosition(int position);
  static int getEquipTypeByID(int id);
  static int getHeroPositionByEquipPosition(int position);
  static int getSkillPosition(int position);
  static int getHeroPositionBySkillPosition(int position);
  // Puts a piece on the line-up hero its position names, in the slot the position names; 0 when there
  // is no such hero or the piece is not of the slot's kind.
  static int addEquipToHero(Equipment* piece);
  // Puts a skill into the learned slot its position names on that line-up hero; 0 when there is none.
  static int addSkillToHero(Skill* skill);

  // ---- Campaign stages ----------------------------------------------------------------------
  static int getBigLevelByTaskType(int stage);
  static int getNextTaskByTaskType(int stage);

  // ---- Time and text ------------------------------------------------------------------------
  // "%02d:%02d:%02d" (hours, minutes, seconds); returns 1.
  static int getTimeString(int seconds, std::string& out);
  static int getTimeValue(int seconds, int& hours, int& minutes, int& secs);
  // Number of UTF-8 characters (bytes that are not continuation bytes). 0 for null.
  static int _calcCharCount(const char* text);
  // The first n UTF-8 characters of the text.
  static std::string subUtfString(const std::string& text, int n);
  // Every "@#$" replaced by a space, or by a line break.
  static std::string replaceSpace(std::string text);
  static std::string replaceChangeLine(std::string text);
  // Appends every piece between separators (empty pieces included) and the piece after the last
  // separator when it is not empty; returns the size of out. An empty separator appends the text.
  static int str_split(const std::string& text, const std::string& separator, std::vector<std::string>& out);
  // Letters, digits, "-", "." and "_" kept, space as "+", every other byte as "%XX".
  static std::string urlencode(const std::string& text);

  // ---- Files --------------------------------------------------------------------------------
  // Whether "tmpdir/" + name exists in the writable folder (false for an empty name).
  static bool isFileExist(const std::string& name);
  // Creates the folder (and its parents); true when it was made or already existed.
  static bool createDirectory(const std::string& path);
  // Copies a shipped resource (found through the search paths, "tmpdir/" set aside) to writable
  // "tmpdir/" + name. A copy carries a record of what it was copied from (size and SHA-256 of the
  // shipped file, in a file beside it) and is kept only while both the shipped file and the copy still
  // match that record; otherwise it is copied again. A file unpacked there by a resource update has
  // no such record and is kept: it wins over the shipped file, unless it no longer matches the
  // record of what it was unpacked as (then it is kept aside and the shipped file copied). A resource
  // that is not shipped produces no copy. `check`, when given, judges shipped bytes before they
  // replace a copy (empty: whole; otherwise the damage): a damaged shipped file keeps a good copy
  // (one log line) and is never copied. Returns true when a usable copy exists afterwards.
  using ShippedCheck = std::function<std::string(const std::string& bytes)>;
  static bool copyFile(const std::string& name, const ShippedCheck& check = ShippedCheck());
  // Reads the copy of a resource; when the copy cannot be read, logs one line and reads the shipped
  // file instead. False (and `bytes` empty) when neither can be read.
  [[nodiscard]] static bool readCopy(const std::string& name, std::string& bytes);
  // The shipped file of a resource (the search paths without "tmpdir/"); empty when it is not shipped.
  static std::string shippedPath(const std::string& name);
  // Writable "tmpdir/" + name: where copyFile puts its copy.
  static std::string copyPath(const std::string& name);

  // ---- Drawing --------------------------------------------------------------------------------
  // A number drawn with the digit pictures "ZJM%d.png" (42 - digit: 0 is "ZJM42.png", 9 "ZJM33.png").
  // The returned sprite is the units digit, scaled; each digit further left is a child anchored at its
  // lower left corner, 2 points left of the digit before it. `width` (when given) receives the extra
  // width of those digits times the scale, truncated; the sprite is moved right by half of it.
  // Negative numbers are drawn by their magnitude. Null when the units picture is missing.
  static engine::Sprite* GetImgbyNum(int number, float scale = 1.0f, int* width = nullptr);

  // Registers the armature files "res/anim/<prefix><i>.png" and ".plist" (i from 0 to fileCount - 1)
  // with "res/anim/<prefix>.ExportJson", creates the armature by name, plays movement `index`
  // (looping when asked, once otherwise), places it, mirrors it (scale x -1) when asked, and adds it
  // to the widget's drawing nodes. Null (and nothing done) for a null widget or an unknown armature.
  static engine::Armature* playAnimation(engine::Widget* widget, const std::string& prefix,
                                         const std::string& armature, int fileCount, int index, bool loop,
                                         bool flipX, const engine::Point& position);
  // The same on a plain node: the armature is added as a child.
  static engine::Armature* playAnimation(engine::Node* node, const std::string& prefix, const std::string& armature,
                                         int fileCount, int index, bool loop, bool flipX,
                                         const engine::Point& position);

  // ---- Social hooks (nothing to share to on this platform) -------------------------------------
  static void shareToWeiBo(int type, const std::string& text, const std::string& picture) {}
  static void authToWeiBo() {}
  static void delAuthToWeiBo() {}
  static bool isAuthToWeiBo() { return false; }
};
