#pragma once
// The rich-text label kit: font aliases, fallback fonts, and labels built from HTML-like markup
// (RichMarkup.h), laid out with the engine's fixed text metric.
//
//  - the alias "default" always exists (no font file, size 20, white, no outline) until replaced;
//  - a label's runs use the alias named by <font face=...>, else the label's own alias; an unknown
//    alias logs once per label and falls back to "default";
//  - lines wrap at the label's width (when above 0) between characters; <br> breaks a line;
//  - the content size is the size given at creation; a zero width or height is replaced by the
//    measured extent of the laid-out text.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/RichMarkup.h"

namespace engine {

struct RichFontAlias {
  std::string fontFile;
  float size = 20;
  Color3B color = Color3B::white();
  bool outline = false;
  Color3B outlineColor = Color3B::black();
  int outlineStrength = 0;
  int style = 0;
};

class RichTextKit {
 public:
  static RichTextKit& instance();
  void registerFontAlias(const std::string& alias, const std::string& fontFile, float size, const Color3B& color,
                         bool outline = false, const Color3B& outlineColor = Color3B::black(), int outlineStrength = 0,
                         int style = 0);
  const RichFontAlias* getFontAlias(const std::string& alias) const;
  // Fallback font for a character set ("latin", ...); last one set wins.
  void addFallbackFont(const std::string& charset, const std::string& fontFile);
  std::string getFallbackFont(const std::string& charset) const;
  // Back to the single "default" alias and no fallbacks.
  void reset();

 private:
  RichTextKit();
  std::map<std::string, RichFontAlias> aliases_;
  std::map<std::string, std::string> fallbacks_;
};

class RichLabel : public Node {
 public:
  struct Piece {
    std::string text;
    RichFontAlias font;  // resolved look of the piece
    Point position;      // bottom-left inside the label
    Size size;
  };

  static RichLabel* create(const std::string& markup, const Size& size, const std::string& alias = "default");
  using Node::init;
  bool init(const std::string& markup, const Size& size, const std::string& alias);
  std::string getDescription() const override { return "RichLabel"; }

  void setMarkup(const std::string& markup);
  const std::string& getMarkup() const { return markup_; }
  std::string getPlainText() const { return parsed_.plainText(); }
  const std::vector<Piece>& getPieces() const { return pieces_; }
  int getLineCount() const { return lines_; }

 private:
  void layout();

  std::string markup_;
  std::string alias_;
  Size requested_;
  RichMarkup parsed_;
  std::vector<Piece> pieces_;
  int lines_ = 0;
};

}  // namespace engine
