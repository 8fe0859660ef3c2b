/*
 * Loads an emitter's settings into a map from name to number and runs a clock that ends emission
 * and can then detach the node. Both init paths schedule update(), which reads duration and
 * lifespan from the map on each call, so changes made in code take effect at once. Gravity,
 * position variance, colours, mode and the particle total are copied out of the map at load, so a
 * later setParameter() on their keys does not reach them.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/PlistReader.h"
#include "engine/storage/FileUtils.h"

namespace engine {

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  return createWith<ParticleSystem>([&](ParticleSystem* p) { return p->initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned count) {
  return createWith<ParticleSystem>([&](ParticleSystem* p) { return p->initWithTotalParticles(count); });
}

bool ParticleSystem::initWithTotalParticles(unsigned count) {
  total_ = count;
  scheduleUpdate();
  return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
  std::string xml;
  if (!FileUtils::instance().readFile(plistFile, xml)) {
    log("particle file %s not found", plistFile.c_str());
    return false;
  }
  PlistValue root;
  std::string error;
  // A well-formed list whose top value is not a dictionary leaves error empty, so the log supplies
  // its own reason.
  if (!PlistReader::parse(xml, root, error) || root.type != PlistValue::Type::Dict) {
    log("particle file %s is damaged: %s", plistFile.c_str(), error.empty() ? "not a dictionary" : error.c_str());
    return false;
  }
  file_ = plistFile;
  for (auto& kv : root.dict) {
    if (kv.first == "textureFileName")
      texture_ = kv.second.asString();
    else if (kv.second.type == PlistValue::Type::Integer || kv.second.type == PlistValue::Type::Real)
      params_[kv.first] = static_cast<float>(kv.second.number);
  }
  total_ = static_cast<unsigned>(getParameter("maxParticles", 0));
  mode_ = getParameter("emitterType", 0) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
  gravity_ = Point(getParameter("gravityx"), getParameter("gravityy"));
  posVar_ = Point(getParameter("sourcePositionVariancex"), getParameter("sourcePositionVariancey"));
  startColor_ = Color4F(getParameter("startColorRed", 1), getParameter("startColorGreen", 1),
                        getParameter("startColorBlue", 1), getParameter("startColorAlpha", 1));
  endColor_ = Color4F(getParameter("finishColorRed", 1), getParameter("finishColorGreen", 1),
                      getParameter("finishColorBlue", 1), getParameter("finishColorAlpha", 1));
  scheduleUpdate();
  return true;
}

float ParticleSystem::getParameter(const std::string& name, float fallback) const {
  auto it = params_.find(name);
  return it == params_.end() ? fallback : it->second;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
}

void ParticleSystem::onEnter() { Node::onEnter(); }

void ParticleSystem::update(float dt) {
  elapsed_ += dt;
  const float duration = getDuration();
  // Negative means endless, which is also the default when no duration is set; neither the stop
  // nor the auto-removal below then happens.
  if (duration < 0) return;
  // The tolerance absorbs float steps: ten updates of 0.7f add up to slightly under 7, yet must
  // end a duration of 7.
  if (active_ && elapsed_ + 1e-6 >= duration) active_ = false;
  // With duration 2, lifespan 1 and variance 0.5, emission ends at 2 and removal comes at 3.5.
  if (!active_ && autoRemove_ && elapsed_ + 1e-6 >= duration + getLife() + getLifeVar()) removeFromParent();
}

}  // namespace engine
