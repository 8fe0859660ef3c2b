#include "device/java/Jni.h"

#include <cstring>

#include "device/java/JavaSide.h"

using device::JavaSide;
using device::JavaValue;

namespace {

// Reads the arguments of a method signature such as "(Ljava/lang/String;IZ)V" from a va_list.
std::vector<JavaValue> readArgs(const std::string& signature, va_list args) {
  std::vector<JavaValue> out;
  size_t i = signature.find('(');
  if (i == std::string::npos) return out;
  ++i;
  while (i < signature.size() && signature[i] != ')') {
    JavaValue v;
    char c = signature[i];
    if (c == 'L' || c == '[') {
      while (i < signature.size() && signature[i] == '[') ++i;
      if (i < signature.size() && signature[i] == 'L') i = signature.find(';', i);
      jobject o = va_arg(args, jobject);
      if (!o) {
        v.kind = JavaValue::Kind::Null;
      } else if (auto* s = dynamic_cast<JavaString*>(o)) {
        v.kind = JavaValue::Kind::String;
        v.text = s->bytes;
      } else {
        v.kind = JavaValue::Kind::Object;
        v.object = o;
      }
    } else if (c == 'J') {
      v.kind = JavaValue::Kind::Long;
      v.integer = va_arg(args, long long);
    } else if (c == 'F' || c == 'D') {
      v.kind = JavaValue::Kind::Double;
      v.real = va_arg(args, double);
    } else if (c == 'Z') {
      v.kind = JavaValue::Kind::Bool;
      v.integer = va_arg(args, int) != 0;
    } else {  // B C S I
      v.kind = JavaValue::Kind::Int;
      v.integer = va_arg(args, int);
    }
    out.push_back(std::move(v));
    if (i == std::string::npos) break;
    ++i;
  }
  return out;
}

}  // namespace

JNIEnv::~JNIEnv() = default;

// Identifiers stay valid for the life of the environment; a method looked up again gets the same one.
jmethodID JNIEnv::methodId(const std::string& className, const char* name, const char* signature, bool isStatic) {
  for (const auto& id : methodIds_)
    if (id->isStatic == isStatic && id->className == className && id->name == name && id->signature == signature)
      return id.get();
  methodIds_.push_back(std::unique_ptr<JavaMethodId>(new JavaMethodId{className, name, signature, isStatic}));
  return methodIds_.back().get();
}

jclass JNIEnv::FindClass(const char* name) {
  if (!name || !JavaSide::instance().hasClass(name)) {
    pendingException_ = true;
    return nullptr;
  }
  return adopt(std::make_unique<JavaClass>(name));
}

jmethodID JNIEnv::GetStaticMethodID(jclass cls, const char* name, const char* signature) {
  if (!cls || !name || !signature || !JavaSide::instance().find(cls->name, name, signature, true)) {
    pendingException_ = true;
    return nullptr;
  }
  return methodId(cls->name, name, signature, true);
}

jmethodID JNIEnv::GetMethodID(jclass cls, const char* name, const char* signature) {
  if (!cls || !name || !signature || !JavaSide::instance().find(cls->name, name, signature, false)) {
    pendingException_ = true;
    return nullptr;
  }
  return methodId(cls->name, name, signature, false);
}

jobject JNIEnv::call(jobject target, jclass cls, jmethodID method, bool isStatic, va_list args, int64_t* number) {
  if (!method || method->isStatic != isStatic || (isStatic && (!cls || cls->name != method->className))) {
    pendingException_ = true;
    return nullptr;
  }
  const JavaSide::MethodEntry* entry =
      JavaSide::instance().find(method->className, method->name, method->signature, isStatic);
  if (!entry) {
    pendingException_ = true;
    return nullptr;
  }
  std::vector<JavaValue> values;
  if (!isStatic) {
    JavaValue self;
    if (auto* s = dynamic_cast<JavaString*>(target)) {
      self.kind = JavaValue::Kind::String;
      self.text = s->bytes;
    } else {
      self.kind = target ? JavaValue::Kind::Object : JavaValue::Kind::Null;
      self.object = target;
    }
    values.push_back(std::move(self));
  }
  for (auto& v : readArgs(method->signature, args)) values.push_back(std::move(v));
  JavaValue result = JavaSide::instance().invoke(*entry, std::move(values));
  if (number) *number = result.integer;
  switch (result.kind) {
    case JavaValue::Kind::String:
      return NewStringUTF(result.text.c_str());
    case JavaValue::Kind::Object:
      return result.object;
    default:
      return nullptr;
  }
}

#define ZYN_JNI_FORWARD(target, cls, isStatic, number) \
  va_list args;                                        \
  va_start(args, method);                              \
  jobject r = call(target, cls, method, isStatic, args, number); \
  va_end(args)

void JNIEnv::CallStaticVoidMethod(jclass cls, jmethodID method, ...) {
  ZYN_JNI_FORWARD(nullptr, cls, true, nullptr);
  (void)r;
}

jobject JNIEnv::CallStaticObjectMethod(jclass cls, jmethodID method, ...) {
  ZYN_JNI_FORWARD(nullptr, cls, true, nullptr);
  return r;
}

jint JNIEnv::CallStaticIntMethod(jclass cls, jmethodID method, ...) {
  int64_t n = 0;
  ZYN_JNI_FORWARD(nullptr, cls, true, &n);
  (void)r;
  return static_cast<jint>(n);
}

jboolean JNIEnv::CallStaticBooleanMethod(jclass cls, jmethodID method, ...) {
  int64_t n = 0;
  ZYN_JNI_FORWARD(nullptr, cls, true, &n);
  (void)r;
  return n ? JNI_TRUE : JNI_FALSE;
}

jobject JNIEnv::CallObjectMethod(jobject obj, jmethodID method, ...) {
  ZYN_JNI_FORWARD(obj, nullptr, false, nullptr);
  return r;
}

#undef ZYN_JNI_FORWARD

jstring JNIEnv::NewStringUTF(const char* bytes) {
  if (!bytes) return nullptr;
  return adopt(std::make_unique<JavaString>(bytes));
}

const char* JNIEnv::GetStringUTFChars(jstring str, jboolean* isCopy) {
  if (isCopy) *isCopy = JNI_FALSE;
  return str ? str->bytes.c_str() : nullptr;
}

void JNIEnv::ReleaseStringUTFChars(jstring, const char*) {}

jsize JNIEnv::GetStringUTFLength(jstring str) { return str ? static_cast<jsize>(str->bytes.size()) : 0; }

jbyteArray JNIEnv::NewByteArray(jsize length) {
  auto a = std::make_unique<JavaByteArray>();
  a->elements.assign(length > 0 ? static_cast<size_t>(length) : 0, 0);
  return adopt(std::move(a));
}

jsize JNIEnv::GetArrayLength(jbyteArray array) { return array ? static_cast<jsize>(array->elements.size()) : 0; }

jbyte* JNIEnv::GetByteArrayElements(jbyteArray array, jboolean* isCopy) {
  if (isCopy) *isCopy = JNI_FALSE;
  if (!array) return nullptr;
  static jbyte none = 0;
  return array->elements.empty() ? &none : array->elements.data();
}

void JNIEnv::ReleaseByteArrayElements(jbyteArray, jbyte*, jint) {}

void JNIEnv::DeleteLocalRef(jobject obj) {
  if (obj) locals_.erase(obj);
}
