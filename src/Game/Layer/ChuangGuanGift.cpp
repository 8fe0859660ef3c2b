/*
 * Copies the session container's gift list once, at construction, and builds one text line per
 * gift plus the close button; later changes to the container do not reach an open pop-up.
 */
#include "Game/Layer/ChuangGuanGift.h"

#include "Common/PlayMusicMgr.h"
#include "Game/Record/CDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"

ChuangGuanGift::ChuangGuanGift(bool sweep) : LayerBase(static_cast<const char*>(nullptr)), m_sweep(sweep) {
  setTouchPriority(kTouchPriority);
  // Without a container the list stays empty and the pop-up shows just its close button.
  if (DataContainer* container = DataContainer::getInstance()) m_gifts = container->getGiftData();

  CDataManager* data = CDataManager::Instance();
  float y = 600;
  for (const Gift& gift : m_gifts) {
    engine::LabelWidget* line = engine::LabelWidget::create();
    line->setName("txt_gift");
    line->setText((data ? data->GetNameByID(gift.type) : std::to_string(gift.type)) + " x" +
                  std::to_string(gift.count));
    line->setPosition(320, y);
    addWidget(line);
    // Lines run downwards from 600, so the third gift sits at 480.
    y -= 60;
  }
  engine::Button* close = engine::Button::create();
  close->setName("btn_close");
  close->loadTextures("Gy124.png", "Gy128.png");
  close->setPosition(580, 860);
  close->setTouchEnabled(true);
  close->addReleaseEvent(this, widget_selector(ChuangGuanGift::OnTouchClose));
  addWidget(close);
}

ChuangGuanGift::~ChuangGuanGift() = default;

void ChuangGuanGift::OnTouchClose(engine::Ref*) {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  removeFromParent();
}
