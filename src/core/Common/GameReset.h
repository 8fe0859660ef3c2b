#pragma once
// The one reset of the game's singletons. Logout, the application's teardown and every test fixture
// go through here, so the order below is the only order there is.
//
// teardown() (the application's destructor) and resetAll() (test fixtures) run, in this order:
//   1. the tutorial overlay            (listeners of kTutorial, set by the screen library)
//   2. the session container           DataContainer::purge
//   3. the path formatter              ResManager
//   4. the screens                     (listeners of kScreens: the scene manager, which takes the
//                                       shared overlays with it)
//   5. the player record               PlayerRecord (its deletion runs the kLoginEnded listeners)
//   6. the unlock levels               GameEnable::Destory
//   7. the string table                StringManager
//   8. the record tables               CDataManager::Destory (runs the kTablesDropped listeners)
//   9. the message hub                 MessageCenter::purge
//  10. the server client               Client::purge
//  11. the protocol library            (teardown() only: no message may be used afterwards)
//  12. the lists                       handbook_record, pskill_data, gift_bag_data, item_to_buy_data
//  13. the script host                 the Lua state is closed, the script-engine manager purged
//  14. sound                           PlayMusicMgr
//  15. the armature cache
//  16. the channel listener and the local order database
//
// Logout is endLogin(): the player record alone goes (step 5 on its own).

#include <functional>

class GameReset {
 public:
  enum Event {
    kTutorial,       // step 1 of the reset
    kScreens,        // step 4 of the reset
    kLoginEnded,     // the player record was deleted (logout, back to the login screen, the reset)
    kTablesDropped,  // the record tables were deleted
  };

  // The one registration call of the game's reset listeners: `listener` runs each time `event`
  // happens, after those registered before it. Returns an id for removeListener; a listener of an
  // object that may go first removes itself in its destructor.
  static int addListener(Event event, std::function<void()> listener);
  static void removeListener(int id);
  // Runs the listeners of `event` (a listener may add or remove listeners meanwhile).
  static void notify(Event event);

  // Ends one login: deletes the player record, when there is one.
  static void endLogin();
  // Steps 1 to 16 but 11: every singleton goes, the protocol library stays usable.
  static void resetAll();
  // Steps 1 to 16: the application's teardown.
  static void teardown();

 private:
  static void run(bool processEnds);
};
