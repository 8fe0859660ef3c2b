#pragma once
// A particle emitter described by its parameters (nothing is simulated or drawn). It can be read from
// a property-list particle file whose keys are the parameter names below (e.g. "duration",
// "particleLifespan", "emissionRate", "textureFileName"). With a finite duration the system stops
// emitting after it, and with auto-remove it leaves its parent once its last particles would be gone.

#include <map>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  static constexpr float kDurationInfinity = -1;
  enum class EmitterMode { Gravity, Radius };

  // A missing or damaged file logs one line and yields null.
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithTotalParticles(unsigned count);
  bool initWithFile(const std::string& plistFile);
  bool initWithTotalParticles(unsigned count);
  std::string getDescription() const override { return "ParticleSystem"; }

  const std::string& getFile() const { return file_; }
  unsigned getTotalParticles() const { return total_; }
  void setTotalParticles(unsigned n) { total_ = n; }
  // Parameters by name (the file's keys, or set in code).
  float getParameter(const std::string& name, float fallback = 0) const;
  void setParameter(const std::string& name, float value) { params_[name] = value; }
  const std::string& getTextureFile() const { return texture_; }
  void setTextureFile(const std::string& file) { texture_ = file; }

  void setDuration(float d) { setParameter("duration", d); }
  float getDuration() const { return getParameter("duration", kDurationInfinity); }
  void setEmitterMode(EmitterMode m) { mode_ = m; }
  EmitterMode getEmitterMode() const { return mode_; }
  void setGravity(const Point& g) { gravity_ = g; }
  const Point& getGravity() const { return gravity_; }
  void setPosVar(const Point& p) { posVar_ = p; }
  const Point& getPosVar() const { return posVar_; }
  void setLife(float v) { setParameter("particleLifespan", v); }
  float getLife() const { return getParameter("particleLifespan"); }
  void setLifeVar(float v) { setParameter("particleLifespanVariance", v); }
  float getLifeVar() const { return getParameter("particleLifespanVariance"); }
  void setAngle(float v) { setParameter("angle", v); }
  void setAngleVar(float v) { setParameter("angleVariance", v); }
  void setSpeed(float v) { setParameter("speed", v); }
  void setSpeedVar(float v) { setParameter("speedVariance", v); }
  void setEmissionRate(float v) { setParameter("emissionRate", v); }
  float getEmissionRate() const { return getParameter("emissionRate"); }
  void setStartSize(float v) { setParameter("startParticleSize", v); }
  void setStartSizeVar(float v) { setParameter("startParticleSizeVariance", v); }
  void setEndSize(float v) { setParameter("finishParticleSize", v); }
  void setStartColor(const Color4F& c) { startColor_ = c; }
  void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
  void setEndColor(const Color4F& c) { endColor_ = c; }
  void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
  const Color4F& getStartColor() const { return startColor_; }
  const Color4F& getEndColor() const { return endColor_; }

  bool isActive() const { return active_; }
  void stopSystem() { active_ = false; }
  void resetSystem();
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }

  void onEnter() override;
  void update(float dt) override;

 private:
  std::string file_;
  std::string texture_;
  unsigned total_ = 0;
  std::map<std::string, float> params_;
  EmitterMode mode_ = EmitterMode::Gravity;
  Point gravity_;
  Point posVar_;
  Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
  bool active_ = true;
  bool autoRemove_ = false;
  double elapsed_ = 0;
};

}  // namespace engine
