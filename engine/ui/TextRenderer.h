#pragma once
// The widgets' way to the engine's TrueType text labels: the node that draws a label widget's text,
// a button's title and an edit box's text, and the one text metric every size comes from.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

namespace text_renderer {

enum class HAlign { Left = 0, Center = 1, Right = 2 };
enum class VAlign { Top = 0, Center = 1, Bottom = 2 };

// A new (autoreleased) text label node.
Node* create(const std::string& text, const std::string& font, float size);
void setText(Node* label, const std::string& text);
std::string getText(const Node* label);
void setFont(Node* label, const std::string& font, float size);
// A text area: zero width = one line as wide as the text; zero height = as tall as the wrapped text.
void setDimensions(Node* label, const Size& dimensions);
void setAlignment(Node* label, HAlign h, VAlign v);
// Size the text takes in the given area (the engine's fixed metric).
Size measure(const std::string& text, const std::string& font, float size, const Size& dimensions = Size());
// Whether the node is a text label made here (or by the engine's label class).
bool isTextLabel(const Node* node);

}  // namespace text_renderer
}  // namespace engine
