/*
 * Turns a layout file into a live layer and gives access to its widgets by name. Both constructors
 * go through Build, which initialises the layer, reads the layout and takes over its size. The Map
 * functions then look a widget up and attach a member function to one touch phase, so they depend
 * on the root that Build added. The engine's stage and touch events are passed on to UILayer
 * unchanged.
 */
#include "game/Common/LayerBase.h"

#include "core/Net/MessageCenter.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/LayoutReader.h"

LayerBase::LayerBase(const char* layoutFile, bool retainFlag) { Build(layoutFile, retainFlag); }

LayerBase::LayerBase(const std::string& layoutFile, bool retainFlag) { Build(layoutFile.c_str(), retainFlag); }

void LayerBase::Build(const char* layoutFile, bool retainFlag) {
  // Has to be stored before init runs, since init reads it to decide on the extra reference.
  m_retain = retainFlag;
  // Runs in the constructor: a subclass's own init is not reached from here by design.
  LayerBase::init();
  setContentSize(engine::Size(0, 0));
  if (layoutFile && *layoutFile) {
    m_base_layout = engine::LayoutReader::widgetFromFile(layoutFile);
    if (!m_base_layout) {
      // Kept before the second attempt, so if the shipped layout fails too, the reported reason is
      // still that of the first file.
      m_layout_error = engine::LayoutReader::lastError();
      // A layout an update unpacked that does not load gives way to the shipped one.
      auto& files = engine::FileUtils::instance();
      const std::string copies = files.getWritablePath() + "tmpdir/";
      const std::string found = files.fullPathForFilename(layoutFile);
      const std::string shipped = files.fullPathOutside(layoutFile, copies);
      // Only a file found under the copies directory has a substitute. With a writable path of
      // /data/, a layout found at /data/tmpdir/a.json qualifies; one found elsewhere has just
      // failed itself and is not tried again.
      if (found.compare(0, copies.size(), copies) == 0 && !shipped.empty()) {
        engine::log("layout %s does not load; the shipped %s is read instead", found.c_str(), shipped.c_str());
        m_base_layout = engine::LayoutReader::widgetFromFile(shipped);
        if (m_base_layout) m_layout_error.clear();
      }
    }
    if (m_base_layout) {
      addWidget(m_base_layout);
      setContentSize(m_base_layout->getSize());
    }
  }
  m_visible = true;
}

LayerBase::~LayerBase() {
  // The layer's subscriptions go with it.
  if (MessageCenter* hub = MessageCenter::peekInstance()) hub->removeAllObservers(this);
}

// The constructor makes this call. Calling it again would forget the root and queue one more
// release, which no reference balances.
bool LayerBase::init() {
  m_base_layout = nullptr;
  if (!engine::UILayer::init()) return false;
  autorelease();
  if (m_retain) retain();
  return true;
}

void LayerBase::onEnter() { engine::UILayer::onEnter(); }
void LayerBase::onEnterTransitionDidFinish() { engine::UILayer::onEnterTransitionDidFinish(); }
void LayerBase::onExit() { engine::UILayer::onExit(); }

bool LayerBase::onTouchBegan(engine::Touch* touch) { return engine::UILayer::onTouchBegan(touch); }
void LayerBase::onTouchMoved(engine::Touch* touch) { engine::UILayer::onTouchMoved(touch); }
void LayerBase::onTouchEnded(engine::Touch* touch) { engine::UILayer::onTouchEnded(touch); }
void LayerBase::onTouchCancelled(engine::Touch* touch) { engine::UILayer::onTouchCancelled(touch); }

engine::Widget* LayerBase::GetUIWidget(const std::string& name) const { return getWidgetByName(name); }

bool LayerBase::MapPush(const std::string& name, engine::SEL_WidgetEvent selector) {
  engine::Widget* w = GetUIWidget(name);
  if (!w) return false;
  w->addPushDownEvent(this, selector);
  return true;
}

bool LayerBase::MapMove(const std::string& name, engine::SEL_WidgetEvent selector) {
  engine::Widget* w = GetUIWidget(name);
  if (!w) return false;
  w->addMoveEvent(this, selector);
  return true;
}

bool LayerBase::MapRelease(const std::string& name, engine::SEL_WidgetEvent selector) {
  return MapRelease(name, selector, this);
}

bool LayerBase::MapRelease(const std::string& name, engine::SEL_WidgetEvent selector, engine::Ref* target) {
  engine::Widget* w = GetUIWidget(name);
  // An unknown name is reported through the result only, so a caller that ignores it gets a widget
  // that does not respond.
  if (!w) return false;
  w->addReleaseEvent(target, selector);
  return true;
}

bool LayerBase::MapCancel(const std::string& name, engine::SEL_WidgetEvent selector) {
  engine::Widget* w = GetUIWidget(name);
  if (!w) return false;
  w->addCancelEvent(this, selector);
  return true;
}

void LayerBase::SetVisible(bool visible) {
  // The flag starts true, so SetVisible(true) on a new layer does nothing, not even enable
  // touches. Direct calls to setVisible or setTouchEnabled do not update the flag either.
  if (visible == m_visible) return;
  m_visible = visible;
  setVisible(visible);
  setTouchEnabled(visible);
}
