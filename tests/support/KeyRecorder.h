#pragma once
// Records the message keys published on the hub while it lives, in order, with their payloads.
//
//   tests::KeyRecorder keys({msgkey::kPlayerChanged, msgkey::kExpChanged});
//   ... tap, feed a reply ...
//   EXPECT_EQ(keys.keys(), (std::vector<int>{msgkey::kPlayerChanged}));
//
// `describe` (optional) turns a key's payload into text while it is still alive (payloads live
// only during the publication).

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Net/MessageCenter.h"
#include "engine/base/Ref.h"

namespace tests {

class KeyRecorder {
 public:
  struct Entry {
    int key;
    void* payload;      // valid only while the key is being published
    std::string about;  // what `describe` said of the payload at that time
  };

  KeyRecorder() = default;
  explicit KeyRecorder(std::initializer_list<int> keys) { listen(std::vector<int>(keys)); }
  explicit KeyRecorder(const std::vector<int>& keys) { listen(keys); }
  KeyRecorder(const KeyRecorder&) = delete;
  KeyRecorder& operator=(const KeyRecorder&) = delete;
  ~KeyRecorder() {
    for (Tap* t : taps_) {
      if (MessageCenter* hub = MessageCenter::peekInstance()) hub->removeAllObservers(t);
      t->release();
    }
  }

  void listen(int key) { taps_.push_back(new Tap(this, key)); }
  void listen(const std::vector<int>& keys) {
    for (int k : keys) listen(k);
  }

  // The keys received, in order.
  std::vector<int> keys() const {
    std::vector<int> out;
    for (const Entry& e : entries) out.push_back(e.key);
    return out;
  }
  // How many publications arrived (of one key, or of all).
  int count() const { return static_cast<int>(entries.size()); }
  int count(int key) const {
    int n = 0;
    for (const Entry& e : entries) n += e.key == key ? 1 : 0;
    return n;
  }
  // What `describe` said of the last publication of the key ("" when none arrived).
  std::string lastAbout(int key) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->key == key) return it->about;
    return std::string();
  }
  void clear() { entries.clear(); }

  std::vector<Entry> entries;
  std::function<std::string(int key, void* payload)> describe;

 private:
  class Tap : public engine::Ref {
   public:
    Tap(KeyRecorder* owner, int key) : owner_(owner), key_(key) {
      MessageCenter::getInstance()->addObserver(this, key, &Tap::onKey);
    }
    void onKey(void* payload) {
      owner_->entries.push_back(
          {key_, payload, owner_->describe && payload ? owner_->describe(key_, payload) : std::string()});
    }

   private:
    KeyRecorder* owner_;
    int key_;
  };
  std::vector<Tap*> taps_;
};

}  // namespace tests
