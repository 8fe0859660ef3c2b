/*
 * Plays the Java side for the JNI calls with C++ functions kept in a table. Registration stores a
 * function under a key made of class, name, signature and whether it is static; find returns the
 * entry and invoke runs it. Invoke also logs the call, while the main class's methods leave their
 * traces in the video list and the exit flag. All of this is state of one shared instance, and
 * reset brings it back to the built-in methods alone.
 */
#include "device/java/JavaSide.h"

#include "engine/base/Log.h"

namespace device {
namespace {

// The separator keeps a static and an instance method of the same name and signature apart:
// A::f()V against A.f()V.
std::string key(const std::string& cls, const std::string& name, const std::string& sig, bool isStatic) {
  return cls + (isStatic ? "::" : ".") + name + sig;
}

}  // namespace

std::string JavaValue::describe() const {
  switch (kind) {
    case Kind::Void:
      return "void";
    case Kind::Int:
    case Kind::Long:
      return std::to_string(integer);
    case Kind::Double:
      return std::to_string(real);
    case Kind::Bool:
      // Booleans are kept in the integer field; any value but zero reads as true.
      return integer ? "true" : "false";
    case Kind::String:
      return "\"" + text + "\"";
    case Kind::Null:
      return "null";
    case Kind::Object:
      return "object";
  }
  return "?";
}

JavaSide& JavaSide::instance() {
  static JavaSide* side = new JavaSide();  // lives to the end: the game may call at teardown
  return *side;
}

JavaSide::JavaSide() { registerBuiltins(); }

void JavaSide::registerBuiltins() {
  // String.getBytes(charset): the string's bytes, which are kept as UTF-8.
  auto entry = std::make_unique<MethodEntry>();
  entry->className = "java/lang/String";
  entry->name = "getBytes";
  entry->signature = "(Ljava/lang/String;)[B";
  entry->isStatic = false;
  entry->method = [this](const std::vector<JavaValue>& args) {
    JavaValue out;
    // The string itself is expected as the first argument; with none, or one of another kind, the
    // answer is a Java null. A charset argument is not looked at.
    if (args.empty() || args[0].kind != JavaValue::Kind::String) return JavaValue::null();
    jbyteArray a = env_.NewByteArray(static_cast<jsize>(args[0].text.size()));
    // Java bytes are signed, so the UTF-8 byte 0xE4 is stored as -28.
    for (size_t i = 0; i < args[0].text.size(); ++i) a->elements[i] = static_cast<jbyte>(args[0].text[i]);
    out.kind = JavaValue::Kind::Object;
    out.object = a;
    return out;
  };
  methods_[key(entry->className, entry->name, entry->signature, false)] = std::move(entry);
}

// Clearing the table drops the built-in methods too, so they are registered again at the end. The
// main class is not: it needs another registerMainClass.
void JavaSide::reset() {
  methods_.clear();
  calls_.clear();
  videos_.clear();
  exitRequested_ = false;
  env_.ExceptionClear();
  registerBuiltins();
}

void JavaSide::registerStaticMethod(const std::string& className, const std::string& name,
                                    const std::string& signature, Method method) {
  auto entry = std::make_unique<MethodEntry>(MethodEntry{className, name, signature, true, std::move(method)});
  // Registering the same key again replaces the earlier entry and destroys it.
  methods_[key(className, name, signature, true)] = std::move(entry);
}

void JavaSide::unregisterStaticMethod(const std::string& className, const std::string& name,
                                      const std::string& signature) {
  methods_.erase(key(className, name, signature, true));
}

// A class exists only through its methods: once the last one is unregistered, the class is gone as
// well.
bool JavaSide::hasClass(const std::string& className) const {
  for (const auto& kv : methods_)
    if (kv.second->className == className) return true;
  return false;
}

// The pointer belongs to the table and is valid until its entry is replaced, unregistered or
// cleared by reset.
const JavaSide::MethodEntry* JavaSide::find(const std::string& className, const std::string& name,
                                            const std::string& signature, bool isStatic) const {
  auto it = methods_.find(key(className, name, signature, isStatic));
  return it == methods_.end() ? nullptr : it->second.get();
}

JavaValue JavaSide::invoke(const MethodEntry& entry, std::vector<JavaValue> args) {
  // Calls on java/lang/String are left out of the log. The arguments are copied into it before the
  // method runs, so the log has the call even while it is still under way.
  if (entry.className != "java/lang/String") calls_.push_back(JavaCall{entry.className, entry.name, entry.signature, args});
  Method m = entry.method;  // the method may unregister itself
  return m ? m(args) : JavaValue::none();
}

void JavaSide::registerMainClass(const std::string& deviceText) {
  registerStaticMethod(kMainClass, "playVideo", "(Ljava/lang/String;)V", [this](const std::vector<JavaValue>& a) {
    videos_.push_back(a.empty() ? std::string() : a[0].text);
    return JavaValue::none();
  });
  registerStaticMethod(kMainClass, "ExitGame", "()V", [this](const std::vector<JavaValue>&) {
    // Only raises a flag, which stays up until reset; nothing is ended here.
    exitRequested_ = true;
    return JavaValue::none();
  });
  // The text is captured by value, so the caller's string need not outlive the registration.
  registerStaticMethod(kMainClass, "getUUID", "()Ljava/lang/String;",
                       [deviceText](const std::vector<JavaValue>&) { return JavaValue::string(deviceText); });
}

}  // namespace device
