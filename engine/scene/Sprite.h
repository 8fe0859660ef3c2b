#pragma once
// A picture on screen: a texture (or a frame of a sheet) and the rectangle shown.
// Anchor (0.5, 0.5); the content size is the picture's (or the frame's untrimmed) size.
// Creating from a picture or frame that does not exist logs one line and yields null.

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

class Sprite : public Node {
 public:
  enum class Source { Empty, File, Frame, Texture };

  static Sprite* create();
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture* texture);
  static Sprite* createWithTexture(Texture* texture, const Rect& rect);
  Sprite();
  ~Sprite() override;

  bool init() override;
  virtual bool initWithFile(const std::string& file);
  virtual bool initWithFile(const std::string& file, const Rect& rect);
  virtual bool initWithSpriteFrameName(const std::string& frameName);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithTexture(Texture* texture);
  virtual bool initWithTexture(Texture* texture, const Rect& rect);
  std::string getDescription() const override { return "Sprite"; }
  std::string dumpDetails() const override;

  virtual void setTexture(Texture* texture);
  // Loads the picture and shows all of it; false (and nothing changes) when it does not exist.
  bool setTexture(const std::string& file);
  Texture* getTexture() const { return texture_; }
  virtual void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return rect_; }
  virtual void setDisplayFrame(SpriteFrame* frame);
  // Shows a cached frame by name; false when it is not cached.
  bool setDisplayFrameWithName(const std::string& frameName);
  SpriteFrame* getDisplayFrame() const { return frame_; }
  bool isFrameDisplayed(SpriteFrame* frame) const { return frame_ == frame; }
  // The frame's name when a frame is shown, the picture name when a whole picture is, else "".
  std::string getDisplayName() const;
  Source getSource() const { return source_; }

  void setFlipX(bool f) { flipX_ = f; }
  void setFlipY(bool f) { flipY_ = f; }
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }

 protected:
  Texture* texture_ = nullptr;
  SpriteFrame* frame_ = nullptr;
  Rect rect_;
  Source source_ = Source::Empty;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
