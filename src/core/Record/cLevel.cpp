/*
 * Reads level.bin into chapters that own their stages and forms text keys from each record's file
 * position. Parse keeps a pointer to the latest chapter and appends stages to it until the next
 * chapter record, so file order decides ownership. GetStage uses the identifier scheme as a
 * shortcut and otherwise searches the chapters in turn.
 */
#include "core/Record/cLevel.h"

#include <cstdio>

#include "core/Record/CDataManager.h"
#include "engine/base/Log.h"

namespace {

std::string levelText(int number) {
  char key[24];
  std::snprintf(key, sizeof key, "C%d", number);
  return CDataManager::TextOf(key);
}

bool readStage(RecordReader& in, subLevel& s) {
  return in.i32(s.exp) && in.i32(s.coin) && in.i32(s.dailyLimit) &&
         in.idList(s.rewards, subLevel::kMaxRewards, s.rewardCount) &&
         in.idList(s.values, subLevel::kMaxValues, s.valueCount) && in.i32(s.level);
}

}  // namespace

std::string cLevelItem::GetText() const { return levelText(2 * textNum - 1); }

const subLevel* cLevelItem::GetSubLevel(int n) const {
  if (n < 1 || n > GetSubLevelNum()) return nullptr;
  return &stages[static_cast<size_t>(n - 1)];
}

std::string cLevelItem::GetText(int n) const {
  const subLevel* s = GetSubLevel(n);
  return s ? levelText(2 * s->textNum - 1) : CDataManager::TextOf("");
}

std::string cLevelItem::GetTextDetail(int n) const {
  const subLevel* s = GetSubLevel(n);
  return s ? levelText(2 * s->textNum) : CDataManager::TextOf("");
}

// For a stage at position 5 the three keys are C8 here, C9 for the name and C10 for the detail.
std::string cLevelItem::GetTextMaxMess(int n) const {
  const subLevel* s = GetSubLevel(n);
  return s ? levelText(2 * s->textNum - 2) : CDataManager::TextOf("");
}

int cLevel::Parse(const uint8_t* data, size_t size) {
  stageCount_ = 0;  // counts the stages of the bytes given (the table's items were emptied before)
  RecordReader in(data, size);
  cLevelItem* chapter = nullptr;
  int position = 0;
  int kept = 0;
  bool reportedOrphan = false;
  while (!in.atEnd()) {
    ++position;
    int32_t id = 0;
    uint8_t kind = 0;
    if (!in.i32(id) || !in.u8(kind)) {
      ReportCut(position);
      break;
    }
    if (kind == 0) {
      auto item = std::make_unique<cLevelItem>();
      item->id = id;
      item->kind = 0;
      item->textNum = position;
      // Taken before the move; it stays valid because AddItem moves the unique_ptr, not the
      // record.
      chapter = item.get();
      AddItem(std::move(item));
      ++kept;
      continue;
    }
    subLevel stage;
    stage.id = id;
    stage.kind = kind;
    stage.textNum = position;
    // Read in full even when no chapter precedes it, so that the next record starts at the right
    // byte; position has counted it too, which keeps later text numbers in step.
    if (!readStage(in, stage)) {
      ReportCut(position);
      break;
    }
    if (!chapter) {
      if (!reportedOrphan) engine::log("level.bin: stage %d comes before any chapter and is skipped", id);
      reportedOrphan = true;
      continue;
    }
    chapter->stages.push_back(stage);
    ++stageCount_;
    ++kept;
  }
  return kept;
}

const subLevel* cLevel::GetStage(int stageId) const {
  // Integer division drops the last two digits: stage 305 gives 3 * 100 + 1 = 301.
  const cLevelItem* chapter = Get(stageId / 100 * 100 + 1);
  if (chapter) {
    for (const auto& s : chapter->stages)
      if (s.id == stageId) return &s;
  }
  // A stage filed under another chapter is still found.
  for (const auto& item : m_items) {
    for (const auto& s : static_cast<const cLevelItem&>(*item).stages)
      if (s.id == stageId) return &s;
  }
  return nullptr;
}
