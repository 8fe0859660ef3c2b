/*
 * Extends the alert with a second button and treats a touch outside the picture as a press on it.
 * Both buttons end in the inherited runHandler, each with its own selector but with the same
 * target and sound.
 */
#include "game/Common/AlertTrueOrCancel.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

namespace kiro {

AlertTrueOrCancel* AlertTrueOrCancel::create(engine::Ref* target, SEL_AlertHandler okSelector,
                                             SEL_AlertHandler cancelSelector) {
  AlertTrueOrCancel* alert = engine::createAutoreleased<AlertTrueOrCancel>();
  if (!alert) return nullptr;
  // The buttons exist by now, but they read the selectors only when clicked, so storing them
  // afterwards is early enough.
  alert->setOkCallback(target, okSelector);
  alert->setCancelCallback(cancelSelector);
  return alert;
}

void AlertTrueOrCancel::_initButton() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float y = win.height / 2 - 90;
  // The centres lie 210 apart, which leaves a gap of 44 between two buttons 166 wide.
  engine::Node* ok =
      makeButton("res/Gy124.png", "res/Gy128.png", "A58", engine::Point(win.width / 2 - 105, y), &Alert::_clickOKCallback);
  engine::Node* cancel = makeButton("res/Gy125.png", "res/Gy128.png", "A360", engine::Point(win.width / 2 + 105, y),
                                    static_cast<void (Alert::*)(engine::Ref*)>(&AlertTrueOrCancel::_clickCancelCallback));
  if (ok) ok->setName("btn_ok");
  if (cancel) cancel->setName("btn_cancel");
  m_menu = engine::Menu::create();
  for (engine::Node* node : {ok, cancel}) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) m_menu->addChild(item);
  }
  m_menu->setPosition(0, 0);
  // This is the class's own -600, which hides the -501 of Alert; the layer below names the base
  // value explicitly.
  m_menu->setTouchPriority(kMenuPriority);
  addChild(m_menu);
  setTouchEnabled(true);
  setTouchPriority(Alert::kMenuPriority);
}

bool AlertTrueOrCancel::onTouchBegan(engine::Touch* touch) {
  const engine::Point local = m_backgroundLayer->convertTouchToNodeSpace(touch);
  if (!m_backgroundRect.containsPoint(local)) {
    // Must come before the cancel call: runHandler sees the flag and leaves the alert in place,
    // hidden, to swallow the rest of the touch. In the other order it would be removed at once.
    closeAfterTouch();
    _clickCancelCallback(nullptr);
  }
  return true;
}

void AlertTrueOrCancel::_clickCancelCallback(engine::Ref*) { runHandler(m_cancelCallback); }

}  // namespace kiro
