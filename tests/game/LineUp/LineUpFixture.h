/*
 * Gives the line-up suites a shared way to set up the record, act on a screen and play the server.
 * A test adds heroes and pieces, taps through `driver`, reads what was sent with sentTo() and
 * lastForm(), and feeds the reply with answer(), which wraps it with envelope() and runs a frame.
 * A derived fixture has to call this SetUp() first, because `rec` is null until then.
 */
#pragma once
// The hero-overlay fixture with the line-up screens' layouts, a line-up built on demand (heroes at
// line-up slots 1..n), reserve heroes and owned equipment, and replies fed through the client.

#include <string>

#include "game/Common/LoadingLayer.h"
#include "game/Layer/GuideLayer.h"
#include "game/Common/ToastLayer.h"
#include "core/Record/Consumable.h"
#include "core/Record/Hero.h"
#include "game/SLayer/MessageLayer.h"
#include "core/Record/Weapon.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageKeys.h"
#include "engine/base/RefPtr.h"
#include "game/SLayer/ShareLayerManager.h"
#include "engine/testing/WidgetDriver.h"
#include "protobuf/game.pb.h"
#include "tests/game/Heroes/HeroOverlayFixture.h"

namespace lineup_test {

// The reply is serialised first and travels as bytes inside an outer message, whose id tells the
// client which kind of reply it holds. A test therefore has to pass the id that belongs to the
// reply's type.
inline std::string envelope(int id, const google::protobuf::Message& reply) {
  game::m_message m;
  m.set_id(id);
  m.set_data(reply.SerializeAsString());
  return m.SerializeAsString();
}

// Counts the publications of one key.
struct KeyCount : engine::Ref {
  // Counting starts with construction, so create the object just before the step under test. The
  // destructor unregisters it, which keeps the message centre from calling a dead object.
  explicit KeyCount(int key) { MessageCenter::getInstance()->addObserver(this, key, &KeyCount::on); }
  ~KeyCount() override { MessageCenter::getInstance()->removeAllObservers(this); }
  void on(void*) { ++count; }
  int count = 0;
};

class LineUpFixture : public hero_overlay_test::HeroOverlayFixture {
 protected:
  void SetUp() override {
    HeroOverlayFixture::SetUp();
    const std::string src = std::getenv("ZYN_SOURCE_DIR") ? std::getenv("ZYN_SOURCE_DIR") : ".";
    for (const char* name : {"BuZhen", "XiaoXi", "ChuanGong", "ChoseDanYao", "MessageBox"})
      folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                            tests::TempFolders::readFile(src + "/res-src/layouts/" + name + ".json"));
    // The guide index is static and outlives the test, so the old value is kept here and put back
    // in TearDown().
    savedGuideIndex = GuideLayer::m_current_index;
    GuideLayer::m_current_index = GuideLayer::kTutorialOver;
    rec = PlayerRecord::GetSingletonPtr();
    rec->setLevel(10);
  }
  void TearDown() override {
    // The kept screens are released before the base fixture takes down what they were running in.
    kept.clear();
    GuideLayer::m_current_index = savedGuideIndex;
    HeroOverlayFixture::TearDown();
  }
  std::vector<std::pair<std::string, std::string>> texts() const override {
    return {{"A58", "OK"}, {"A100", "All heroes"}, {"A103", "In the line-up"}, {"A119", "Worn by"},
            {"A332", "Worn by %s"}, {"AA_9020", "Already known"}, {"A473", "Highest level"}};
  }

  // Heroes of the given table identifiers at line-up slots 1..n with order numbers 1..n.
  std::vector<Hero*> lineUpOf(std::initializer_list<int> ids) {
    std::vector<Hero*> out;
    int i = 0;
    for (int id : ids) {
      // The loop index starts at 0 and everything stored at 1: the ids {1, 28} give "h1" at place
      // 1 and "h2" at place 2.
      Hero* h = new Hero();
      h->SetID(id);
      h->SetLevel(5);
      h->setUniqueId("h" + std::to_string(i + 1));
      h->SetOrderable(i + 1);
      h->SetPosition(i + 1);
      rec->AddHero(h);
      out.push_back(h);
      ++i;
    }
    return out;
  }
  // A reserve hero gets no order number and no position, and goes into the pack instead of the
  // line-up.
  Hero* reserve(int id, int level, const std::string& uid) {
    Hero* h = new Hero();
    h->SetID(id);
    h->SetLevel(level);
    h->setUniqueId(uid);
    rec->AddPackHero(h);
    return h;
  }
  // The position alone does not dress a hero. For a worn piece the caller must also call the
  // hero's SetWeapon(); 0 stands for a spare one.
  Weapon* weapon(const std::string& uid, int position) {
    Weapon* w = new Weapon(2001);
    w->setUniqueId(uid);
    w->setLevel(1);
    w->setPosition(position);
    rec->AddWeapon(w);
    return w;
  }

  // Answers the first open request whose address contains `path`, then runs one frame so that the
  // reply is delivered. Returns false when no such request is waiting.
  bool answer(const std::string& path, int id, const google::protobuf::Message& reply) {
    for (const auto& r : http.requests()) {
      if (r.answered || r.url.find(path) == std::string::npos) continue;
      http.respond(r.id, 200, envelope(id, reply));
      harness.runFrames(1);
      return true;
    }
    return false;
  }
  int sentTo(const std::string& path) const {
    int n = 0;
    for (const auto& r : http.requests()) n += r.url.find(path) != std::string::npos;
    return n;
  }
  // The decoded form of the last request to a path.
  std::string lastForm(const std::string& path) const {
    std::string form;
    for (const auto& r : http.requests())
      if (r.url.find(path) != std::string::npos) form = r.body;
    std::string out;
    for (size_t i = 0; i < form.size(); ++i) {
      // Turns each escape back into its character, so "cards%5B%5D=x" reads "cards[]=x". A percent
      // sign without two characters after it is copied as it is.
      if (form[i] == '%' && i + 2 < form.size()) {
        out += static_cast<char>(std::stoi(form.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += form[i];
      }
    }
    if (!out.empty() && out.back() == '&') out.pop_back();
    return out;
  }

  // Holds a reference until TearDown(), so that a test may still use a screen after the scene
  // manager has let go of it.
  template <class T>
  T* keep(T* object) {
    kept.emplace_back(object);
    return object;
  }

  engine::testing::WidgetDriver driver{harness};
  PlayerRecord* rec = nullptr;
  int savedGuideIndex = 0;
  std::vector<engine::RefPtr<engine::Ref>> kept;
};

}  // namespace lineup_test
