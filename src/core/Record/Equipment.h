#pragma once
// An owned skill or equipment piece (the five kinds derive from Equipment). Each knows its static
// record through its table identifier and computes its value from that record and its level:
//   base value  = truncate((float)truncate(record base) + growth * (level - 1) + 0.5)
//   final value = base value + extra value
// A piece whose record is missing counts a record base and growth of 0.
//
// Position: 0 in the bag; on the line-up hero at place p (1-8) weapon 4p-3, armour 4p-2, horse
// 4p-1, ornament 4p, and skill slot s (0-3) 4(p-1)+s+1.

#include <string>

class Equipment {
 public:
  Equipment() = default;
  virtual ~Equipment() = default;

  virtual std::string GetBImageName() { return bImage_; }
  virtual std::string GetSImageName() { return sImage_; }
  // 0 skill, 1 weapon, 2 armour, 3 horse, 4 ornament.
  virtual int GetType() = 0;
  // Sets the table identifier and takes the pictures of the identifier's res.xml row.
  virtual void SetID(int id) = 0;
  virtual std::string GetDes() = 0;
  virtual std::string GetName() = 0;
  // Star of the static record (0 when the record is missing).
  virtual int GetStar() = 0;
  virtual std::string getUniqueId() { return uniqueId_; }
  virtual void setUniqueId(std::string uid) { uniqueId_ = std::move(uid); }
  virtual int getId() { return id_; }
  virtual void setId(int id) {
    id_ = id;
    SetID(id);
  }
  virtual float getExp() { return exp_; }
  virtual void setExp(float exp) { exp_ = exp; }
  virtual int getExtraValue() { return extraValue_; }
  virtual void setExtraValue(int v) { extraValue_ = v; }

  int getLevel() const { return level_; }
  // Stores the level, recomputes the values and returns the final value.
  int setLevel(int level);
  int getPosition() const { return position_; }
  void setPosition(int p) { position_ = p; }
  int GetID() const { return id_; }

  // Recomputes base and final value; returns the final value.
  int CalcBaseValue();
  int GetDstValue() const { return dstValue_; }
  int GetBaseValue() const { return baseValue_; }
  // The record's base value truncated to an integer (0 when there is no record).
  int GetValue();
  // The final value the piece would have at another level (no rounding term).
  int CalcBaseValueBylv(int level);
  // Same, 0 for a level of 0 or less.
  int GetDstValueByLv(int level);

  // The record's base value and growth, unrounded; false when the record is missing.
  virtual bool GetRecordValues(float& base, float& growth) const = 0;

  // 1000-1999 -> 0, 2000-2999 -> 1, 3000-3999 -> 2, 4000-4999 -> 3, 5000-5999 -> 4, else -1.
  static int GetType(int id);
  // Copies the res.xml small picture of an identifier into out; 1 when found, else 0 (out untouched).
  static int GetSName(int id, std::string& out);
  // Highest star first.
  static bool SortByStar(Equipment* a, Equipment* b);

 protected:
  // Stores the identifier and the pictures of its res.xml row (both empty when it has none).
  void assignId(int id);
  // Text of "<letter><number>" from the string table.
  static std::string textOfKey(char letter, int number);

 private:
  std::string uniqueId_;
  std::string sImage_;
  std::string bImage_;
  int id_ = 0;
  float exp_ = 0;
  int position_ = 0;
  int level_ = 1;
  int extraValue_ = 0;
  int baseValue_ = 0;
  int dstValue_ = 0;
};

class cEquipItem;
class CDataManager;

// Shared part of the four equipment kinds: the table their record comes from and the string-table
// letter of their name ("<letter><2id - keyBase>") and description ("<letter><2id - keyBase + 1>").
class EquipPiece : public Equipment {
 public:
  using Lookup = cEquipItem* (CDataManager::*)(int) const;

  int GetType() override { return type_; }
  void SetID(int id) override { assignId(id); }
  std::string GetName() override { return textOfKey(letter_, 2 * GetID() - keyBase_); }
  std::string GetDes() override { return textOfKey(letter_, 2 * GetID() - keyBase_ + 1); }
  int GetStar() override;
  bool GetRecordValues(float& base, float& growth) const override;
  // The static record, or null.
  const cEquipItem* record() const;

 protected:
  EquipPiece(int id, int type, Lookup lookup, char letter, int keyBase);

 private:
  int type_;
  Lookup lookup_;
  char letter_;
  int keyBase_;
};
