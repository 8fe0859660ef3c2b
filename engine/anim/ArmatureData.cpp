/*
 * Turns the JSON bytes of an armature description into checked structs, and answers lookups and
 * timing questions on them. parseArmatureFile walks down the document: readArmature handles one
 * armature and calls readMovement for each of its movements, and each level rejects unknown keys
 * before it reads values. The readers stop at the first problem: fail stores a reason prefixed
 * with a path such as armatures[0].movements[2].frames, and the false it returns is passed
 * straight up. Optional keys that are absent keep the struct defaults.
 */
#include "engine/anim/ArmatureData.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

int ArmatureData::movementIndex(const std::string& movement) const {
  for (size_t i = 0; i < movements.size(); ++i) {
    if (movements[i].name == movement) return static_cast<int>(i);
  }
  return -1;
}

// An index out of range, including the -1 that movementIndex gives for an unknown name, yields 0.
// For example, 30 frames at frameRate 60 and speed 0.5 take 30 / (60 * 0.5) = 1 second. The parser
// accepts only rates and speeds above 0, so parsed data never divides by zero.
double ArmatureData::duration(int movement) const {
  if (movement < 0 || movement >= static_cast<int>(movements.size())) return 0;
  const MovementData& m = movements[static_cast<size_t>(movement)];
  return m.frameCount / (frameRate * m.speed);
}

namespace {

// Far below the int limit, so a frame count that passed the check can be narrowed to int without
// loss.
constexpr int kMaxFrames = 1000000;

bool fail(std::string& error, const std::string& path, const std::string& what) {
  error = path + ": " + what;
  return false;
}

// The callers check is_object() first, because key() on an iterator is valid only for JSON
// objects.
bool onlyKeys(const json& obj, std::initializer_list<const char*> keys, const std::string& path,
              std::string& error) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) return fail(error, path, "unknown key \"" + it.key() + "\"");
  }
  return true;
}

// An absent key counts as success and leaves a and b as the caller had them, which is how the
// defaults survive. Both elements are checked before either is written.
bool readPair(const json& obj, const char* key, float& a, float& b, const std::string& path,
              std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    return fail(error, path + "." + key, "expected [number, number]");
  }
  a = (*it)[0].get<float>();
  b = (*it)[1].get<float>();
  return true;
}

bool readMovement(const json& m, const std::string& path, MovementData& out, std::string& error) {
  if (!m.is_object()) return fail(error, path, "expected a movement object");
  if (!onlyKeys(m, {"name", "frames", "speed", "loop", "events"}, path, error)) return false;
  auto name = m.find("name");
  if (name == m.end() || !name->is_string() || name->get<std::string>().empty()) {
    return fail(error, path + ".name", "expected a non-empty string");
  }
  out.name = name->get<std::string>();
  auto frames = m.find("frames");
  // is_number_integer() refuses 30.0 as well as text. The range is tested as long long, before the
  // conversion to int, so a huge value is rejected instead of being cut down to a plausible one.
  if (frames == m.end() || !frames->is_number_integer() || frames->get<long long>() < 1 ||
      frames->get<long long>() > kMaxFrames) {
    return fail(error, path + ".frames", "expected an integer 1-" + std::to_string(kMaxFrames));
  }
  out.frameCount = frames->get<int>();
  if (auto speed = m.find("speed"); speed != m.end()) {
    // Speed divides in duration(), so 0 and negative values must not get through; 1000 itself is
    // still accepted.
    if (!speed->is_number() || !(speed->get<double>() > 0) || speed->get<double>() > 1000) {
      return fail(error, path + ".speed", "expected a number above 0");
    }
    out.speed = speed->get<double>();
  }
  if (auto loop = m.find("loop"); loop != m.end()) {
    if (!loop->is_boolean()) return fail(error, path + ".loop", "expected true or false");
    out.loop = loop->get<bool>();
  }
  if (auto events = m.find("events"); events != m.end()) {
    if (!events->is_array()) return fail(error, path + ".events", "expected an array");
    for (size_t i = 0; i < events->size(); ++i) {
      const json& e = (*events)[i];
      std::string ep = path + ".events[" + std::to_string(i) + "]";
      if (!e.is_object()) return fail(error, ep, "expected an event object");
      if (!onlyKeys(e, {"frame", "name"}, ep, error)) return false;
      auto frame = e.find("frame");
      // Relies on frameCount having been read above: with 30 frames, the valid indices are 0 to
      // 29.
      if (frame == e.end() || !frame->is_number_integer() || frame->get<long long>() < 0 ||
          frame->get<long long>() >= out.frameCount) {
        return fail(error, ep + ".frame", "expected a frame index inside the movement");
      }
      auto ename = e.find("name");
      if (ename == e.end() || !ename->is_string()) return fail(error, ep + ".name", "expected a string");
      out.events.push_back({frame->get<int>(), ename->get<std::string>()});
    }
    // Events may come in any order in the file. The stable sort keeps the file's order among
    // events that share a frame.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
  }
  return true;
}

bool readArmature(const json& a, const std::string& path, ArmatureData& out, std::string& error) {
  if (!a.is_object()) return fail(error, path, "expected an armature object");
  if (!onlyKeys(a, {"name", "size", "anchor", "frameRate", "movements"}, path, error)) return false;
  auto name = a.find("name");
  if (name == a.end() || !name->is_string() || name->get<std::string>().empty()) {
    return fail(error, path + ".name", "expected a non-empty string");
  }
  out.name = name->get<std::string>();
  if (!readPair(a, "size", out.width, out.height, path, error)) return false;
  // readPair checks only the shape of the value, so the sign is tested here; a size of 0 is
  // allowed.
  if (out.width < 0 || out.height < 0) return fail(error, path + ".size", "negative size");
  if (!readPair(a, "anchor", out.anchorX, out.anchorY, path, error)) return false;
  if (auto rate = a.find("frameRate"); rate != a.end()) {
    if (!rate->is_number() || !(rate->get<double>() > 0) || rate->get<double>() > 1000) {
      return fail(error, path + ".frameRate", "expected a number above 0");
    }
    out.frameRate = rate->get<double>();
  }
  auto movements = a.find("movements");
  if (movements == a.end() || !movements->is_array() || movements->empty()) {
    return fail(error, path + ".movements", "expected a non-empty array");
  }
  // movementIndex returns the first match, so a second movement with the same name could never be
  // reached by name; duplicates are refused.
  std::set<std::string> seen;
  for (size_t i = 0; i < movements->size(); ++i) {
    MovementData m;
    std::string mp = path + ".movements[" + std::to_string(i) + "]";
    if (!readMovement((*movements)[i], mp, m, error)) return false;
    if (!seen.insert(m.name).second) return fail(error, mp + ".name", "duplicate movement \"" + m.name + "\"");
    out.movements.push_back(std::move(m));
  }
  return true;
}

}  // namespace

bool parseArmatureFile(const std::string& bytes, ArmatureFileData& out, std::string& error) {
  // Clearing first means that every failing return below leaves out empty, even if the caller
  // passed in a used object.
  out = ArmatureFileData();
  // With exceptions off, malformed input gives a discarded value, which has to be tested before
  // doc is used.
  json doc = json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail(error, "file", "not valid JSON");
  if (!doc.is_object()) return fail(error, "file", "expected a JSON object at the top");
  if (!onlyKeys(doc, {"version", "armatures"}, "file", error)) return false;
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<long long>() != 1) {
    return fail(error, "version", "expected 1");
  }
  auto armatures = doc.find("armatures");
  if (armatures == doc.end() || !armatures->is_array() || armatures->empty()) {
    return fail(error, "armatures", "expected a non-empty array");
  }
  // Armatures collect in a local and reach out only after the last one passed, so a fault in a
  // later armature never exposes the earlier ones.
  ArmatureFileData result;
  std::set<std::string> seen;
  for (size_t i = 0; i < armatures->size(); ++i) {
    ArmatureData a;
    std::string ap = "armatures[" + std::to_string(i) + "]";
    if (!readArmature((*armatures)[i], ap, a, error)) return false;
    if (!seen.insert(a.name).second) return fail(error, ap + ".name", "duplicate armature \"" + a.name + "\"");
    result.armatures.push_back(std::move(a));
  }
  out = std::move(result);
  return true;
}

}  // namespace engine
