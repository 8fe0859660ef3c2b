#pragma once
// The campaign table level.bin: chapter records, each followed by its stages.
// Every record begins with id i32, kind u8 (0 a chapter, else the stage's number within its chapter).
// A chapter record ends there. A stage record continues with hero exp i32, silver i32, fights per day
// i32, up to 4 reward ids i32 ended by -1 (none after the 4th), up to 8 further values i32 ended by -1
// (none after the 8th) and the level shown on the stage card i32.
// Chapter ids are 100*c + 1, stage ids 100*c + 2 upwards. Each record's text number is its 1-based
// position among all records of the file; names are "C%d" texts formed from it.

#include <string>
#include <vector>

#include "core/Record/cData.h"

struct subLevel {
  static const int kMaxRewards = 4;
  static const int kMaxValues = 8;

  int32_t id = -1;
  int32_t kind = -1;  // the stage's number within its chapter
  int32_t exp = -1;   // hero experience per fight
  int32_t coin = -1;  // silver per fight
  int32_t dailyLimit = -1;
  int32_t rewards[kMaxRewards] = {-1, -1, -1, -1};
  int rewardCount = 0;
  int32_t values[kMaxValues] = {-1, -1, -1, -1, -1, -1, -1, -1};  // enemies; the first is the stage's icon
  int valueCount = 0;
  int32_t textNum = -1;
  int32_t level = -1;  // level shown on the stage card
};

class cLevelItem : public cDataItem {
 public:
  cLevelItem() = default;
  int GetKind() const { return kind; }
  int GetTextNum() const { return textNum; }

  // Chapter name: "C%d" with 2t - 1.
  std::string GetText() const;
  // Texts of the n-th stage (n from 1): name 2t - 1, detail 2t, third text 2t - 2. Out of range: the
  // empty key's text.
  std::string GetText(int n) const;
  std::string GetTextDetail(int n) const;
  std::string GetTextMaxMess(int n) const;

  int GetSubLevelNum() const { return static_cast<int>(stages.size()); }
  // The n-th stage (n from 1), or null.
  const subLevel* GetSubLevel(int n) const;
  const std::vector<subLevel>& GetStages() const { return stages; }

  int kind = 0;
  int textNum = 0;
  std::vector<subLevel> stages;
};

class cLevel : public cData {
 public:
  bool Read(const std::string& path) override { return ReadFile(path); }
  int GetType() const override { return 7; }
  const char* FileName() const override { return "level.bin"; }
  int Parse(const uint8_t* data, size_t size) override;

  cLevelItem* Get(int chapterId) const { return static_cast<cLevelItem*>(GetItem(chapterId)); }
  // The stage record of a stage identifier, or null.
  const subLevel* GetStage(int stageId) const;
  // Number of stage records of the whole table.
  int GetStageNum() const { return stageCount_; }

 private:
  int stageCount_ = 0;
};
