/*
 * Scrolls queued lines of text across the top of the window and keeps the queue filled from the
 * server. onEnter requests the notices, onRecNotice turns the reply into lines through getStrTo
 * and PushContent, and messUpdate moves the text one unit a frame. The first queue entry is the
 * line on the label and stays queued until it has scrolled out. When the last one leaves,
 * messUpdate sends the next request with the id that onRecNotice stored last.
 */
#include "game/SLayer/BroadcastLayer.h"

#include <cstdlib>
#include <ctime>

#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Utf8.h"
#include "protobuf/game.pb.h"

namespace {

struct NoticeKind {
  const char* key;
  int items;          // how many items the text needs
  bool secondNumber;  // item 1 is shown as a number, not as a name
};

// By notice type - 1.
const NoticeKind K_STR_NAME[] = {
    {"B22", 1, false}, {"B55", 1, false}, {"B56", 2, false}, {"B57", 2, false}, {"B57", 2, false},
    {"B58", 2, false}, {"B59", 1, false}, {"B60", 1, false}, {"B60", 1, false}, {"B61", 1, false},
    {"B62", 2, true},  {"B63", 1, false}, {"B64", 2, true},
};

const char* const K_WSTR[BroadcastLayer::kTipCount] = {"B65", "B67", "B68", "B69", "B70", "B73", "B74",
                                                       "B75", "B76", "B77", "B78", "B79", "B80", "B81"};

std::function<int()> s_draw;

// A key with no text gives an empty string, because building a std::string from null is undefined.
std::string text(const char* key) {
  const char* s = StringManager::GetSingletonPtr()->GetString(key);
  return s ? s : "";
}

std::string itemName(int id) {
  CDataManager* data = CDataManager::Instance();
  return data ? data->GetNameByID(id) : std::string();
}

int drawPercent() {
  if (s_draw) return s_draw();
  return std::rand() % 100;
}

}  // namespace

BroadcastLayer::BroadcastLayer() : ShareLayer(nullptr) {
  engine::Size win = engine::Director::getInstance()->getWinSize();
  float stripHeight = 0;
  if (engine::Sprite* strip = engine::Sprite::create("ZJM1.png")) {
    stripHeight = strip->getContentSize().height;
    strip->setAnchorPoint(engine::Point(0, 0));
    strip->setPosition(engine::Point(0, win.height - stripHeight));
    addChild(strip, 3);
  }
  if (engine::Sprite* frame = engine::Sprite::create("ZJM2.png")) {
    frame->setAnchorPoint(engine::Point(0.5f, 0.5f));
    frame->setPosition(engine::Point(win.width / 2, win.height - stripHeight / 2));
    addChild(frame, 1);
  }
  m_x = kStartX;
  // Centres the text on the strip, plus 1: a window 960 high with a strip of 40 gives 960 - 20 + 1
  // = 941.
  m_y = win.height - stripHeight / 2 + 1;
  MessageCenter::getInstance()->observe(this, msgkey::kNotices, &BroadcastLayer::onRecNotice);
}

void BroadcastLayer::setDrawForTest(std::function<int()> draw) { s_draw = std::move(draw); }

// Wraps any index into the table, negatives included: 14 gives 0, and -1 gives -1 + 14 = 13.
const char* BroadcastLayer::tipKey(int index) { return K_WSTR[((index % kTipCount) + kTipCount) % kTipCount]; }

void BroadcastLayer::onEnter() {
  ShareLayer::onEnter();
  Client::getInstance()->request_notices(0);
}

void BroadcastLayer::PushContent(const char* content) {
  if (!m_label) {
    m_label = engine::Label::create("", "res/minijian.ttf", 25);
    m_label->setAnchorPoint(engine::Point(0, 0.5f));
    addChild(m_label, 2);
  }
  std::string copy = content ? content : "";
  // m_x is back at kStartX whenever the queue has run empty, so this text starts from there.
  if (m_queue.empty()) {
    m_label->setPosition(engine::Point(m_x, m_y));
    m_label->setString(copy);
  }
  m_queue.push_back(std::move(copy));
}

void BroadcastLayer::messUpdate() {
  if (m_queue.empty() || !m_label) return;
  m_x -= 1;
  // The text is anchored at its left end, so it is gone when that end is a full text width left of
  // kEndX: a width of 200 ends at 50 - 200 = -150.
  if (m_x <= kEndX - m_label->getContentSize().width) {
    m_x = kStartX;
    m_queue.erase(m_queue.begin());
    if (m_queue.empty()) {
      // Sent once, as the last text leaves; later frames return at the top until something is
      // pushed.
      Client::getInstance()->request_notices(DataContainer::getInstance()->getLastNoticId());
      return;
    }
    m_label->setString(m_queue.front());
  }
  m_label->setPositionX(m_x);
}

std::string BroadcastLayer::noticeText(int type, const std::string& name, const std::vector<int>& items) {
  if (type < 1 || type > static_cast<int>(sizeof(K_STR_NAME) / sizeof(K_STR_NAME[0]))) return std::string();
  const NoticeKind& kind = K_STR_NAME[type - 1];
  if (static_cast<int>(items.size()) < kind.items) return std::string();
  std::string line;
  if (kind.items == 1)
    line = TextFormat::format(text(kind.key), {name, itemName(items[0])});
  else if (kind.secondNumber)
    line = TextFormat::format(text(kind.key), {name, itemName(items[0]), items[1]});
  else
    line = TextFormat::format(text(kind.key), {name, itemName(items[0]), itemName(items[1])});
  if (line.size() > kMaxNoticeBytes) {
    // Keep whole characters only.
    size_t end = 0;
    while (end < line.size()) {
      // Stops before a character that would cross the limit: with 254 bytes kept, a three-byte
      // character is dropped whole. A length of 0 also ends the loop, which could not advance
      // otherwise.
      size_t len = engine::utf8::charLength(line, end);
      if (len == 0 || end + len > kMaxNoticeBytes) break;
      end += len;
    }
    line.resize(end);
  }
  return line;
}

void BroadcastLayer::getStrTo(int type, const char* name, std::vector<int> items) {
  PushContent(noticeText(type, name ? name : "", items).c_str());
}

void BroadcastLayer::onRecNotice(const game::m_notices_index* payload) {
  if (!payload) return;
  const auto* reply = payload;
  if (!s_draw) std::srand(static_cast<unsigned>(std::time(nullptr)));
  for (const game::Notice& notice : reply->notices()) {
    std::vector<int> items;
    for (const std::string& item : notice.items()) items.push_back(item.empty() ? 0 : std::atoi(item.c_str()));
    getStrTo(notice.type(), notice.name().c_str(), items);
    // Draws of 90 to 99 add a tip, so with the default generator about one notice in ten is
    // followed by one.
    if (drawPercent() >= 90) {
      PushContent(text(tipKey(m_tipIndex)).c_str());
      m_tipIndex = (m_tipIndex + 1) % kTipCount;
    }
  }
  // An empty reply leaves the stored id alone, so the next request continues from the same notice.
  if (reply->notices_size() > 0)
    DataContainer::getInstance()->setLastNoticId(reply->notices(reply->notices_size() - 1).id());
}
