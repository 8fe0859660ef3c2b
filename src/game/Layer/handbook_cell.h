#pragma once
// The catalogue's cells on screen. A cell shows one entry of the screen's copy of the collection book:
// its frame by star, its small picture (tinted when the entry is only seen or still unknown) and its
// name. The screen builds every cell of the three lists once per visit (`prepare`) and lays one list
// out at a time in its scrolling panel (`set_sc`), four to a row.
//
// A cell's picture takes the touch; it is named after the entry (`hero_28`, `skill_1001`,
// `equip_2001`) and tagged with its index in its list, which it reports to the screen.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

class handbook_data;
class handbook_item;
namespace engine {
class ImageView;
class LabelWidget;
class ScrollView;
}  // namespace engine

// Where the cells go: the screen's scrolling panel, and the screen's handler that a touched picture
// calls (the picture is the sender).
struct handbook_panel {
  engine::ScrollView* panel = nullptr;
  engine::Ref* target = nullptr;
  engine::SEL_WidgetEvent on_touch = nullptr;
};

class handbook_cell {
 public:
  static constexpr float kPictureScale = 0.83f;

  explicit handbook_cell(const handbook_item& item);

  // Builds the container with the frame, the picture (tagged `tag`) and the name label.
  void prepare(int tag);
  // Adds the cell to the screen's scrolling panel; the picture's touch goes to the screen.
  void set_sc(const handbook_panel& where);
  void set_postion(float x, float y);

  const handbook_item& item() const { return m_item; }
  engine::Widget* container() const { return m_container.get(); }
  engine::ImageView* picture() const { return m_picture; }
  engine::ImageView* frame() const { return m_frame; }
  engine::LabelWidget* label() const { return m_name; }

  // The frame picture of an identifier of that kind and table star (2-6; others show the 2-star frame).
  static const char* frame_picture(int kind, int star);
  // The widget name of an entry's picture.
  static std::string widget_name(int id);

 private:
  const handbook_item& m_item;
  engine::RefPtr<engine::Widget> m_container;
  engine::ImageView* m_picture = nullptr;
  engine::ImageView* m_frame = nullptr;
  engine::LabelWidget* m_name = nullptr;
};

// The cells of the screen's copy of the book, one list per tab.
class handbook_cells {
 public:
  explicit handbook_cells(handbook_data& data) : m_data(data) {}

  // Builds the widgets of every cell of the three lists (the argument is not used).
  void prepare(int select);
  // Empties the screen's panel and lays out the chosen list. While the tutorial is on its catalogue
  // steps (78 to 80) the panel then glides to the first entry that is owned or seen.
  void set_sc(const handbook_panel& where, int select);

  const std::vector<std::unique_ptr<handbook_cell>>* cells(int select) const;

  static constexpr float kTutorialScrollSeconds = 0.3f;

 private:
  handbook_data& m_data;
  std::vector<std::unique_ptr<handbook_cell>> m_cells[3];
};
