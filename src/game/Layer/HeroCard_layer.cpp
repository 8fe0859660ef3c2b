/*
 * Loads the card layout once, keeps pointers to its named widgets and refills them whenever
 * another hero is handed over. setHero() stores the hero and calls UpdateContent(), which
 * remembers the hero drawn last to skip needless redraws. Widgets are optional: a failed lookup
 * leaves a null pointer that is tested before use, so the rest of the card still draws. init() has
 * to run before the first setHero(), or that hero would be remembered as drawn without any widget
 * having been filled.
 */
#include "game/Layer/HeroCard_layer.h"

#include <vector>

#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Hero.h"
#include "core/Record/XmlTables.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "game/Common/ViewHelper.h"

namespace {

const char* const kFont = "res/minijian.ttf";
const engine::Color3B kFateOn(255, 138, 92);
const engine::Color3B kFateOff(166, 166, 166);

// Picture numbers do not follow the country numbers: 1 gives KP09 but 3 gives KP08. An unknown
// country gives null, and the caller then loads no badge.
const char* countryBadge(int country) {
  switch (country) {
    case 0: return "KP07.png";
    case 1: return "KP09.png";
    case 2: return "KP10.png";
    case 3: return "KP08.png";
    default: return nullptr;
  }
}

// Stars 2 to 6 have their own card; other stars draw as the nearest of them.
int cardNumber(int star) {
  // The result stays within 1 to 5, which the picture names with a single digit rely on: star 4
  // gives 3 and so KP03_2.png, star 0 gives 1 and star 9 gives 5.
  if (star < 2) star = 2;
  if (star > 6) star = 6;
  return star - 1;
}

}  // namespace

HeroCard_layer* HeroCard_layer::create() { return engine::createAutoreleased<HeroCard_layer>(); }

HeroCard_layer::~HeroCard_layer() = default;

// Null when no layout was loaded, when the name is absent and when the widget found is of another
// kind.
engine::LabelWidget* HeroCard_layer::label(const char* name) const {
  return m_root ? dynamic_cast<engine::LabelWidget*>(engine::Widget::findWidget(m_root, name)) : nullptr;
}

bool HeroCard_layer::init() {
  if (!engine::UILayer::init()) return false;
  ResManager* res = ResManager::GetSingletonPtr();
  m_root = engine::LayoutReader::widgetFromFile(res->GetJsonPath("hero_card.json"));
  // A layout that fails to load does not fail init(): the pointers set further down stay null and
  // UpdateContent() passes over them.
  if (!m_root) {
    engine::log("hero card: layout %s: %s", res->GetJsonPath("hero_card.json").c_str(),
                engine::LayoutReader::lastError().c_str());
    return true;  // an empty card
  }
  addWidget(m_root);
  auto image = [this](const char* name) {
    return dynamic_cast<engine::ImageView*>(engine::Widget::findWidget(m_root, name));
  };
  m_background = image("card_background_image");
  m_border = image("img_border");
  m_country = image("country_font_image");
  m_name = label("txt_name");
  m_life = label("hero_life_textArea");
  m_power = label("hero_power_textArea");
  m_attack = label("hero_attack_textArea");
  m_defence = label("hero_defence_textArea");
  m_level = label("hero_level_textArea");
  m_stage = label("qiangliNum");
  m_expBar = dynamic_cast<engine::LoadingBar*>(engine::Widget::findWidget(m_root, "bar_exp"));
  if (m_name) m_name->setFontName(kFont);
  for (int i = 0; i < kFateLabels; ++i) {
    m_fates[i] = label(TextFormat::format("fate_label_%d", {i}).c_str());
    if (m_fates[i]) m_fates[i]->setFontName(kFont);
  }
  if (m_background) {
    // The card picture serves as the stencil that cuts the portrait to the card's shape. The
    // portrait sprite starts empty and is reused for each hero, so a change of hero swaps only its
    // picture. It exists only if the background was found.
    m_clip = engine::ClippingNode::create(engine::Sprite::create("KP01_2.png"));
    m_portrait = engine::Sprite::create();
    m_clip->addChild(m_portrait);
    m_background->addRenderer(m_clip, 0);
  }
  if (m_level) m_level->setText("1");
  // The experience text is blanked and not filled later; experience shows only in the bar.
  if (engine::LabelWidget* exp = label("hero_exp_textArea")) exp->setText("");
  return true;
}

void HeroCard_layer::setHero(const Hero* hero) {
  m_hero = hero;
  UpdateContent();
}

bool HeroCard_layer::UpdateContent() {
  ENGINE_CHECK(m_hero, "m_hero must be set before call UpdateContent!", false);
  // Compares addresses, not contents: a hero changed in place, for example by gaining a level,
  // keeps its old figures on the card when it is set again.
  if (m_hero == m_lastHero) return false;
  m_lastHero = m_hero;
  const Hero& hero = *m_hero;
  const int number = cardNumber(hero.GetStar());
  if (m_background) m_background->loadTexture(TextFormat::format("KP0%d_2.png", {number}));
  if (m_border) m_border->loadTexture(TextFormat::format("KP0%d_1.png", {number}));

  if (m_portrait && m_portrait->initWithFile(hero.GetImageName())) {
    if (const st_hero_position* row = XmlHeroPosition::getInstance()->getHeroPositionByType(hero.GetID())) {
      const engine::Size size = m_portrait->getContentSize();
      // The table row gives the picture's upper left corner with y counted downwards, and half the
      // size turns that into the centre. For x = 10, y = 20 and a picture of 400 by 500 the centre
      // is 10 + 200 - 210 = 0 across and 260 - 20 - 250 = -10 up.
      m_portrait->setPosition(static_cast<float>(row->x) + size.width / 2 - 210,
                              260 - static_cast<float>(row->y) - size.height / 2);
    }
  }
  if (m_country)
    if (const char* badge = countryBadge(hero.GetCountry())) m_country->loadTexture(badge);
  if (m_name) {
    m_name->setText(hero.GetHeroName());
    m_name->setFontName(kFont);
    ViewHelper::addTextBorder(m_name);
  }
  auto number_into = [](engine::LabelWidget* l, const char* format, int v) {
    if (l) l->setText(TextFormat::format(format, {v}));
  };
  number_into(m_life, "%d", hero.GetDestLife());
  number_into(m_power, "%d", hero.GetDestPower());
  number_into(m_attack, "%d", hero.GetDestAttack());
  number_into(m_defence, "%d", hero.GetDestDefence());
  number_into(m_level, "%d", hero.GetLevel());
  number_into(m_stage, "+%d", hero.GetStage());
  if (m_expBar) m_expBar->setPercent(hero.GetHeroExpPercent());

  std::vector<cFateItem> fates;
  // Without a data manager the list stays empty and the loop below hides all labels.
  if (CDataManager* data = CDataManager::Instance()) data->GetFateByHero(hero.GetID(), fates);
  for (int i = 0; i < kFateLabels; ++i) {
    engine::LabelWidget* l = m_fates[i];
    if (!l) continue;
    if (static_cast<size_t>(i) >= fates.size()) {
      l->setVisible(false);
      continue;
    }
    const std::string key = TextFormat::format("V_%d", {fates[static_cast<size_t>(i)].nameNum});
    l->setText(StringManager::GetSingletonPtr()->GetString(key.c_str()));
    l->setFontName(kFont);
    // The same index i addresses the fate list and the hero's flags, so both have to keep the same
    // order.
    l->setColor(hero.GetFateEnabled(i) ? kFateOn : kFateOff);
    // Needed because a previous hero with fewer fates may have hidden this label.
    l->setVisible(true);
  }
  return true;
}
