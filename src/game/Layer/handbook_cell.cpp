/*
 * Builds the catalogue's cells and places one tab's list at a time in the scrolling panel.
 * handbook_cells::prepare creates a handbook_cell for every entry of the three lists, and it has
 * to run before set_sc, which only places cells that exist. Switching tabs moves the same
 * containers in and out of the panel instead of rebuilding them; each cell's RefPtr keeps its
 * container alive while it is off the panel.
 */
#include "game/Layer/handbook_cell.h"

#include "core/Record/CDataManager.h"
#include "core/Record/handbook_record.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"

namespace {

const char* const kNameFont = "res/minijian.ttf";
constexpr float kNameSize = 24;
// Measured from the container's origin, where the frame and picture stay because neither is given
// a position.
constexpr float kNameY = -75;
// The tint of an entry the player has not owned.
const engine::Color3B kNotOwned(128, 138, 135);
// The tutorial's catalogue steps.
constexpr int kFirstGuideStep = 78;
// Both ends count: steps 78, 79 and 80 cause the glide, 81 does not.
constexpr int kLastGuideStep = 80;

}  // namespace

// Keeps a reference, not a copy, so the entry must outlive the cell.
handbook_cell::handbook_cell(const handbook_item& item) : m_item(item) {}

// Kind 1, the skills, has its own frames; heroes and equipment share the other set. Star 5 gives
// index 3, hence S_wk4.png for a skill and S_wk10.png for the rest.
const char* handbook_cell::frame_picture(int kind, int star) {
  static const char* const kSkillFrames[] = {"S_wk1.png", "S_wk2.png", "S_wk3.png", "S_wk4.png", "S_wk5.png"};
  static const char* const kOtherFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
  if (star < 2 || star > 6) star = 2;
  const auto i = static_cast<size_t>(star - 2);
  return kind == 1 ? kSkillFrames[i] : kOtherFrames[i];
}

std::string handbook_cell::widget_name(int id) {
  switch (handbook_item::get_hb_type_by_id(id)) {
    case 0: return "hero_" + std::to_string(id);
    case 1: return "skill_" + std::to_string(id);
    default: return "equip_" + std::to_string(id);
  }
}

// Only the container is held by a RefPtr; the frame, picture and name are raw pointers that stay
// valid as its children. Without a data manager the star counts as 0, which gives the 2-star
// frame, no picture is loaded and the name is empty.
void handbook_cell::prepare(int tag) {
  CDataManager* data = CDataManager::Instance();
  const int id = m_item.get_id();
  m_container = engine::Widget::create();
  m_container->setName("cell_" + std::to_string(id));

  m_frame = engine::ImageView::create();
  m_frame->setName("cell_frame");
  m_frame->loadTexture(frame_picture(m_item.get_type(), data ? data->GetStartById(id) : 0));
  m_container->addChild(m_frame);

  m_picture = engine::ImageView::create();
  m_picture->setName(widget_name(id));
  if (data) m_picture->loadTexture(data->GetImageSById(id));
  m_picture->setScale(kPictureScale);
  m_picture->setTag(tag);
  m_picture->setTouchEnabled(true);
  if (m_item.get_state() != HB_OWNED) m_picture->setColor(kNotOwned);
  m_container->addChild(m_picture);

  m_name = engine::LabelWidget::create();
  m_name->setName("cell_name");
  m_name->setFontName(kNameFont);
  m_name->setFontSize(kNameSize);
  m_name->setText(data ? data->GetNameByID(id) : std::string());
  m_name->setPosition(engine::Point(0, kNameY));
  ViewHelper::addTextBorder(m_name);
  m_container->addChild(m_name);
}

// Does nothing before prepare has built the container. The container must have no parent at this
// point, which handbook_cells::set_sc ensures by emptying the panel first.
void handbook_cell::set_sc(const handbook_panel& where) {
  engine::ScrollView* panel = where.panel;
  if (!panel || !m_container) return;
  panel->addChild(m_container.get());
  m_picture->addReleaseEvent(where.target, where.on_touch);
}

void handbook_cell::set_postion(float x, float y) {
  if (m_container) m_container->setPosition(engine::Point(x, y));
}

// Clears each list before filling it, so a repeated call doesn't double the cells. A list the book
// doesn't supply stays empty.
void handbook_cells::prepare(int) {
  for (int select = HB_SELECT_HERO; select <= HB_SELECT_SKILL; ++select) {
    auto& cells = m_cells[select];
    cells.clear();
    const handbook_vec* entries = m_data.get_vec(select);
    if (!entries) continue;
    for (size_t i = 0; i < entries->size(); ++i) {
      cells.push_back(std::make_unique<handbook_cell>(*(*entries)[i]));
      cells.back()->prepare(static_cast<int>(i));
    }
  }
}

// Gives null for a select outside the three tabs, which keeps it from indexing past m_cells;
// set_sc then leaves the panel untouched.
const std::vector<std::unique_ptr<handbook_cell>>* handbook_cells::cells(int select) const {
  return select >= HB_SELECT_HERO && select <= HB_SELECT_SKILL ? &m_cells[select] : nullptr;
}

void handbook_cells::set_sc(const handbook_panel& where, int select) {
  engine::ScrollView* panel = where.panel;
  const auto* cells = this->cells(select);
  if (!panel || !cells) return;
  // The cells outlive the panel's hold on them: the next tab takes them off without cleanup.
  panel->removeAllChildrenWithCleanup(false);
  // A glide still running for the list before must not carry this one along.
  panel->jumpToPosition(panel->getInnerContainer()->getPosition());
  // The count sets the inner height and also enters every cell's position, so both must use the
  // same n.
  const int n = static_cast<int>(cells->size());
  const float inner = static_cast<float>(handbook_data::inner_height(n));
  panel->setInnerContainerSize(engine::Size(panel->getSize().width, inner));
  for (int i = 0; i < n; ++i) {
    handbook_cell& cell = *(*cells)[static_cast<size_t>(i)];
    cell.set_sc(where);
    const handbook_data::cell_pos at = handbook_data::cell_position(i, n);
    cell.set_postion(static_cast<float>(at.x), static_cast<float>(at.y));
  }

  const int step = GuideLayer::m_current_index;
  if (step < kFirstGuideStep || step > kLastGuideStep) return;
  // Only the first entry that isn't unknown is scrolled to; if all are unknown, the panel stays
  // where it is.
  for (const auto& cell : *cells) {
    if (cell->item().get_state() == HB_UNKNOWN) continue;
    const engine::Point now = panel->getInnerContainer()->getPosition();
    // Aims to bring the cell to height 400 in the panel when the list stands at its top. With an
    // inner height of 1000, a panel of 600, now.y at -400 and the cell at 700, the target is -400
    // + 400 - 700 + 400 = -300, and 700 - 300 = 400. The position is read after the resize, so the
    // sum uses the new layout.
    const float y = now.y + (inner - panel->getSize().height) - cell->container()->getPositionY() + 400;
    panel->scrollToPosition(engine::Point(now.x, static_cast<float>(static_cast<int>(y))), kTutorialScrollSeconds);
    break;
  }
}
