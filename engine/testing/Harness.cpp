/*
 * Puts the engine's singletons into a known state, then drives them one frame or touch at a time.
 * Constructors end in setUp, which starts the log capture, resets the engine and sizes the view;
 * the destructor resets again. Stepping goes through runFrames, the one place that advances the
 * director and the frame count. Touch helpers call the dispatcher directly and run no frames, so a
 * test steps afterwards to see timed effects. Look-ups and dumps fall back to the running scene
 * when given no root.
 */
#include "engine/testing/Harness.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/PictureManifest.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace testing {
namespace {

// The pool is drained after the director and the queued work are gone, so whatever they left in it
// is released too. The caches are emptied last, once the scenes that used them are down.
void resetEngine() {
  Director::destroyInstance();
  MainThreadQueue::instance().clear();
  AutoreleasePool::instance().drain();
  SpriteFrameCache::instance().removeSpriteFrames();
  TextureCache::instance().removeAllTextures();
  PictureManifest::instance().clear();
}

// %g drops trailing zeros and keeps six significant digits: 640.0f gives "640" and 0.5f gives
// "0.5", which keeps dumps short and easy to compare.
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%g", static_cast<double>(v));
  return buf;
}

void dumpInto(std::ostringstream& out, Node* n, int depth) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << n->getDescription();
  if (!n->getName().empty()) out << " name=\"" << n->getName() << "\"";
  if (n->getTag() != Node::kInvalidTag) out << " tag=" << n->getTag();
  out << " z=" << n->getZOrder() << " pos=(" << number(n->getPositionX()) << "," << number(n->getPositionY())
      << ") size=(" << number(n->getContentSize().width) << "," << number(n->getContentSize().height) << ")";
  if (!n->isVisible()) out << " hidden";
  std::string details = n->dumpDetails();
  if (!details.empty()) out << " " << details;
  out << "\n";
  for (Node* c : n->getChildren()) dumpInto(out, c, depth + 1);
}

void collectByName(Node* n, const std::string& name, std::vector<Node*>& out) {
  if (n->getName() == name) out.push_back(n);
  for (Node* c : n->getChildren()) collectByName(c, name, out);
}

}  // namespace

Harness::Harness() : Harness(Options()) {}

Harness::Harness(float frameWidth, float frameHeight) {
  Options o;
  o.frameSize = Size(frameWidth, frameHeight);
  setUp(o);
}

Harness::Harness(const Options& options) { setUp(options); }

void Harness::setUp(const Options& options) {
  // Capture starts before the reset so that lines logged while old state is torn down are kept as
  // well.
  log_ = std::make_unique<LogCapture>(options.quietLog);
  resetEngine();
  Director* d = Director::getInstance();
  d->getOpenGLView()->setFrameSize(options.frameSize.width, options.frameSize.height);
  if (options.designResolution)
    d->getOpenGLView()->setDesignResolutionSize(options.designSize.width, options.designSize.height, options.policy);
  d->setAnimationInterval(kFrame);
}

Harness::~Harness() {
  // The reset comes before the capture ends, so teardown messages still reach the log and stay off
  // stderr when it is quiet.
  resetEngine();
  log_.reset();
}

Director* Harness::director() const { return Director::getInstance(); }

Scene* Harness::runningScene() const { return Director::getInstance()->getRunningScene(); }

void Harness::start(Scene* scene) {
  director()->runWithScene(scene);
  // This first frame counts in framesRun(), so a started test begins at 1.
  runFrames(1);
}

void Harness::runFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    director()->step(dt);
    ++frames_;
  }
}

int Harness::runFor(double seconds, double dt) {
  if (dt <= 0) return 0;
  // A part frame rounds up: 0.11 s at 1/60 is 6.6 frames, so 7 run. Taking off 1e-6 stops a
  // quotient such as 6.0000000001 from costing a seventh frame.
  int frames = static_cast<int>(std::ceil(seconds / dt - 1e-6));
  if (frames < 0) frames = 0;
  runFrames(frames, dt);
  return frames;
}

bool Harness::runUntil(const std::function<bool()>& predicate, int maxFrames, double dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    runFrames(1, dt);
  }
  // The last frame may have made the predicate true, so it is asked once more; with maxFrames 0
  // this is the only check.
  return predicate();
}

TargetedTouchDelegate* Harness::touchDown(const Point& p, int id) {
  return director()->getTouchDispatcher()->beginTouch(id, p);
}

void Harness::touchMove(const Point& p, int id) { director()->getTouchDispatcher()->moveTouch(id, p); }

void Harness::touchUp(const Point& p, int id) { director()->getTouchDispatcher()->endTouch(id, p); }

void Harness::touchCancel(int id) { director()->getTouchDispatcher()->cancelTouch(id); }

TargetedTouchDelegate* Harness::tap(const Point& p) {
  TargetedTouchDelegate* claimer = touchDown(p);
  touchUp(p);
  return claimer;
}

TargetedTouchDelegate* Harness::drag(const Point& from, const Point& to, int steps) {
  TargetedTouchDelegate* claimer = touchDown(from);
  // Even with steps of 0 or less, one move to the end point is sent.
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(steps);
    // From x 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100, so the touch is already at
    // the end point when it lifts.
    touchMove(Point(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
  }
  touchUp(to);
  return claimer;
}

TargetedTouchDelegate* Harness::tapNode(Node* node) {
  if (!node) return nullptr;
  Rect r = node->worldBoundingBox();
  return tap(Point(r.getMidX(), r.getMidY()));
}

Node* Harness::findByName(const std::string& name, Node* root) const {
  if (!root) root = runningScene();
  if (!root) return nullptr;
  if (root->getName() == name) return root;
  return root->findDescendantByName(name);
}

Node* Harness::findByTag(int tag, Node* root) const {
  if (!root) root = runningScene();
  if (!root) return nullptr;
  if (root->getTag() == tag) return root;
  return root->findDescendantByTag(tag);
}

std::vector<Node*> Harness::findAllByName(const std::string& name, Node* root) const {
  std::vector<Node*> out;
  if (!root) root = runningScene();
  if (root) collectByName(root, name, out);
  return out;
}

std::string Harness::dump(Node* root) const {
  if (!root) root = runningScene();
  return root ? dumpNode(root) : std::string();
}

std::string Harness::dumpNode(Node* root) {
  std::ostringstream out;
  if (root) dumpInto(out, root, 0);
  return out.str();
}

}  // namespace testing
}  // namespace engine
