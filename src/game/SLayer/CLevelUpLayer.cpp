/*
 * Shows a pop-up notice that both of its buttons close. The constructor sets fonts and handlers
 * and leaves the layer hidden; after that HideLayer switches it on and off, and OnClose only hides
 * it, so the same layer can be shown again.
 */
#include "game/SLayer/CLevelUpLayer.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/ViewHelper.h"

namespace {
const char* const kButtons[] = {"btn_Close", "btn_Share"};
const char* const kTextFont = "res/minijian.ttf";
const char* const kTitleFont = "res/hkktl_W9.ttf";
}

CLevelUpLayer::CLevelUpLayer() : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath("ShengJi.json")) {
  MapRelease("btn_Close", widget_selector(CLevelUpLayer::OnClose));
  // A widget the layout lacks, or one of another type, is skipped by the cast.
  for (const char* name : {"text_LevelUp", "text_GenCount", "text_GenLev", "text_EquLev", "text_FeiHua"})
    if (auto* l = dynamic_cast<engine::LabelWidget*>(GetUIWidget(name))) l->setFontName(kTextFont);  // layout-name
  for (const char* name : kButtons)
    if (auto* b = dynamic_cast<engine::Button*>(GetUIWidget(name))) b->setTitleFontName(kTitleFont);  // layout-name
  if (auto* share = dynamic_cast<engine::Button*>(GetUIWidget("btn_Share"))) {
    share->setTitleText(StringManager::GetSingletonPtr()->GetString("A58"));
    share->setTitleFontSize(30);
    ViewHelper::addTextBorder(share->getTitleRenderer());
  }
  // The notice offers no sharing: this button closes it as well.
  MapRelease("btn_Share", widget_selector(CLevelUpLayer::OnClose));
  HideLayer(false);
}

// The argument says whether to show, so false hides. Touch priority, layer and buttons switch
// together, which keeps the buttons of a hidden notice from answering touches.
void CLevelUpLayer::HideLayer(bool show) {
  setTouchPriority(show ? kShownPriority : kHiddenPriority);
  SetVisible(show);
  for (const char* name : kButtons) {
    if (engine::Widget* w = GetUIWidget(name)) {  // layout-name
      w->setVisible(show);
      w->setTouchEnabled(show);
    }
  }
}

void CLevelUpLayer::SetLevelUpData(int, int, int) {}

void CLevelUpLayer::OnClose(engine::Ref*) {
  PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(PlayMusicMgr::EFFECT_CLICK);
  HideLayer(false);
}
