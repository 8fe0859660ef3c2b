#pragma once
// A stack of one consumable: its identifier, count, star (consumables.bin, 1-25 scale) and pictures.

#include <string>

class Consumable {
 public:
  explicit Consumable(int id = 0);
  virtual ~Consumable() = default;

  virtual std::string getUniqueId() { return uniqueId_; }
  virtual void setUniqueId(std::string uid) { uniqueId_ = std::move(uid); }
  virtual std::string getName() { return name_; }
  virtual void setName(std::string name) { name_ = std::move(name); }
  virtual int getType() { return type_; }
  // Also renews the name.
  virtual void setType(int id);
  virtual int getStar() { return star_; }
  virtual void setStar(int star) { star_ = star; }
  virtual int getValue() { return value_; }
  virtual void setValue(int v) { value_ = v; }
  virtual int getCount() { return count_; }
  virtual void setCount(int n) { count_ = n; }

  // The table star byte of the identifier given at construction (0 without a record).
  int GetStar() const;
  std::string GetSImageName() const { return sImage_; }
  std::string GetBImageName() const { return bImage_; }

  // Higher stored star first.
  static bool SortByStar(Consumable* a, Consumable* b);

 private:
  std::string uniqueId_;
  std::string name_;
  int type_ = 0;
  int star_ = 0;
  int value_ = 0;
  int count_ = 0;
  int tableId_ = 0;
  std::string sImage_;
  std::string bImage_;
};
