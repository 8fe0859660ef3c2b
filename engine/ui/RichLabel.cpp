/*
 * Turns markup into positioned text pieces and keeps the shared table of font aliases they are
 * drawn with. setMarkup parses the text into runs, logs the parser's warnings and calls layout,
 * which resolves each run's font through RichTextKit, breaks the runs into lines and sets the
 * content size. Pieces hold copies of their fonts, so an alias registered later shows in a label
 * only after setMarkup runs again.
 */
#include "engine/ui/RichLabel.h"

#include <algorithm>
#include <set>

#include "engine/base/Log.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/Utf8.h"

namespace engine {

RichTextKit& RichTextKit::instance() {
  static RichTextKit kit;
  return kit;
}

RichTextKit::RichTextKit() { reset(); }

void RichTextKit::reset() {
  aliases_.clear();
  fallbacks_.clear();
  // Puts back the one alias that layout falls back to for unknown names.
  aliases_["default"] = RichFontAlias();
}

void RichTextKit::registerFontAlias(const std::string& alias, const std::string& fontFile, float size,
                                    const Color3B& color, bool outline, const Color3B& outlineColor,
                                    int outlineStrength, int style) {
  RichFontAlias a;
  a.fontFile = fontFile;
  a.size = size;
  a.color = color;
  a.outline = outline;
  a.outlineColor = outlineColor;
  a.outlineStrength = outlineStrength;
  a.style = style;
  aliases_[alias] = a;
}

// The pointer leads into the map: registering the same alias again changes what it points to, and
// reset() makes it dangle. Copy the value to keep it.
const RichFontAlias* RichTextKit::getFontAlias(const std::string& alias) const {
  auto it = aliases_.find(alias);
  return it == aliases_.end() ? nullptr : &it->second;
}

void RichTextKit::addFallbackFont(const std::string& charset, const std::string& fontFile) {
  fallbacks_[charset] = fontFile;
}

std::string RichTextKit::getFallbackFont(const std::string& charset) const {
  auto it = fallbacks_.find(charset);
  return it == fallbacks_.end() ? std::string() : it->second;
}

RichLabel* RichLabel::create(const std::string& markup, const Size& size, const std::string& alias) {
  return createAutoreleased<RichLabel>(markup, size, alias);
}

bool RichLabel::init(const std::string& markup, const Size& size, const std::string& alias) {
  alias_ = alias;
  requested_ = size;
  setMarkup(markup);
  return true;
}

void RichLabel::setMarkup(const std::string& markup) {
  markup_ = markup;
  parsed_ = parseRichMarkup(markup);
  for (const std::string& w : parsed_.warnings) log("rich label: %s", w.c_str());
  layout();
}

void RichLabel::layout() {
  const RichTextKit& kit = RichTextKit::instance();
  const RichFontAlias fallback;
  std::set<std::string> reported;
  auto resolve = [&](const std::string& name) -> RichFontAlias {
    if (const RichFontAlias* a = kit.getFontAlias(name)) return *a;
    // insert().second is true only for a name not yet in the set, so a bad alias used by ten runs
    // logs once per layout.
    if (reported.insert(name).second) log("rich label: unknown font alias \"%s\"", name.c_str());
    const RichFontAlias* d = kit.getFontAlias("default");
    return d ? *d : fallback;
  };
  const RichFontAlias base = resolve(alias_);

  // Lay the pieces out top-down first; y is flipped once the total height is known.
  struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
  };
  std::vector<Line> lines(1);
  const float wrap = requested_.width;
  for (const RichRun& run : parsed_.runs) {
    if (run.lineBreak) {
      // A line with no text yet, such as the second of two <br> in a row, takes the base font size
      // as its height, so it still leaves a gap.
      if (lines.back().height == 0) lines.back().height = base.size;
      lines.emplace_back();
      continue;
    }
    RichFontAlias font = run.style.face.empty() ? base : resolve(run.style.face);
    if (run.style.size > 0) font.size = run.style.size;
    if (run.style.hasColor) font.color = Color3B(run.style.r, run.style.g, run.style.b);
    Piece piece;
    piece.font = font;
    for (const std::string& ch : utf8::split(run.text)) {
      float w = text_renderer::measure(ch, font.fontFile, font.size).width;
      const float used = lines.back().width + piece.size.width;
      // The test used > 0 gives every line at least one character, even one wider than the wrap
      // width. With wrap 100 and characters 30 wide, three fit (90) and the fourth (120) starts a
      // new line.
      if (wrap > 0 && used > 0 && used + w > wrap) {
        if (!piece.text.empty()) {
          lines.back().pieces.push_back(piece);
          lines.back().width += piece.size.width;
        }
        lines.emplace_back();
        // Only text and size restart; the piece keeps its font for the rest of the run.
        piece.text.clear();
        piece.size = Size();
      }
      piece.text += ch;
      piece.size.width += w;
      piece.size.height = font.size;
      // The tallest font on a line sets the height of the whole line.
      lines.back().height = std::max(lines.back().height, font.size);
    }
    if (!piece.text.empty()) {
      piece.position.x = lines.back().width;
      lines.back().pieces.push_back(piece);
      lines.back().width += piece.size.width;
    }
  }
  float total = 0, widest = 0;
  for (auto& l : lines) {
    total += l.height;
    widest = std::max(widest, l.width);
  }
  Size size(requested_.width > 0 ? requested_.width : widest, requested_.height > 0 ? requested_.height : total);
  pieces_.clear();
  // Lines hang from the top edge, and y is the bottom of each line. Two lines of height 20 in a
  // label 100 high get y = 80 and 60; with a requested height of 0 they get 20 and 0.
  float top = size.height;
  for (auto& l : lines) {
    float x = 0;
    top -= l.height;
    for (auto& p : l.pieces) {
      p.position = Point(x, top);
      x += p.size.width;
      pieces_.push_back(p);
    }
  }
  // The lines vector starts with one entry, so empty markup needs its own case to count 0 lines.
  lines_ = parsed_.runs.empty() ? 0 : static_cast<int>(lines.size());
  setContentSize(size);
}

}  // namespace engine
