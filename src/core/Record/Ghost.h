#pragma once
// A stack of one hero's souls.

#include <string>

class Ghost {
 public:
  Ghost() = default;
  Ghost(std::string uniqueId, int heroId, int count) : uniqueId_(std::move(uniqueId)), type_(heroId), count_(count) {}
  virtual ~Ghost() = default;

  virtual std::string getUniqueId() { return uniqueId_; }
  virtual void setUniqueId(std::string uid) { uniqueId_ = std::move(uid); }
  virtual int getType() { return type_; }
  virtual void setType(int heroId) { type_ = heroId; }
  virtual int getCount() { return count_; }
  virtual void setCount(int n) { count_ = n; }

  // Higher hero-table star first (a hero without a record counts star 0).
  static bool SortByStar(Ghost* a, Ghost* b);

 private:
  std::string uniqueId_;
  int type_ = 0;
  int count_ = 0;
};
