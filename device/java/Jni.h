#pragma once
// The JNI surface the game uses, as a small stand-in of our own: value types, object handles and
// an environment whose calls run against JavaSide (the registered Java classes and methods).
// Objects created through the environment are local references: DeleteLocalRef frees them; the
// environment frees what is left when it is destroyed.

#include <cstdarg>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef uint8_t jboolean;
typedef int8_t jbyte;
typedef uint16_t jchar;
typedef int16_t jshort;
typedef int32_t jint;
typedef int64_t jlong;
typedef float jfloat;
typedef double jdouble;
typedef jint jsize;

#define JNI_FALSE 0
#define JNI_TRUE 1
#define JNI_COMMIT 1
#define JNI_ABORT 2

struct JavaObject {
  virtual ~JavaObject() = default;
};
struct JavaString : JavaObject {
  explicit JavaString(std::string b) : bytes(std::move(b)) {}
  std::string bytes;  // UTF-8
};
struct JavaClass : JavaObject {
  explicit JavaClass(std::string n) : name(std::move(n)) {}
  std::string name;
};
struct JavaByteArray : JavaObject {
  std::vector<jbyte> elements;
};
// A method identifier: which method of which class, found by name and signature.
struct JavaMethodId {
  std::string className, name, signature;
  bool isStatic;
};

typedef JavaObject* jobject;
typedef JavaString* jstring;
typedef JavaClass* jclass;
typedef JavaByteArray* jbyteArray;
typedef JavaMethodId* jmethodID;

class JNIEnv {
 public:
  JNIEnv() = default;
  ~JNIEnv();
  JNIEnv(const JNIEnv&) = delete;
  JNIEnv& operator=(const JNIEnv&) = delete;

  // Null (and a pending exception) when no method of that class is registered under that name.
  jclass FindClass(const char* name);
  jmethodID GetStaticMethodID(jclass cls, const char* name, const char* signature);
  jmethodID GetMethodID(jclass cls, const char* name, const char* signature);

  // Arguments follow the method's signature (objects as jobject, integers as jint/jlong, floating
  // point as jdouble after promotion, booleans as int after promotion).
  void CallStaticVoidMethod(jclass cls, jmethodID method, ...);
  jobject CallStaticObjectMethod(jclass cls, jmethodID method, ...);
  jint CallStaticIntMethod(jclass cls, jmethodID method, ...);
  jboolean CallStaticBooleanMethod(jclass cls, jmethodID method, ...);
  jobject CallObjectMethod(jobject obj, jmethodID method, ...);

  jstring NewStringUTF(const char* bytes);
  const char* GetStringUTFChars(jstring str, jboolean* isCopy);
  void ReleaseStringUTFChars(jstring str, const char* chars);
  jsize GetStringUTFLength(jstring str);

  jbyteArray NewByteArray(jsize length);
  jsize GetArrayLength(jbyteArray array);
  jbyte* GetByteArrayElements(jbyteArray array, jboolean* isCopy);
  void ReleaseByteArrayElements(jbyteArray array, jbyte* elements, jint mode);

  void DeleteLocalRef(jobject obj);
  jboolean ExceptionCheck() const { return pendingException_ ? JNI_TRUE : JNI_FALSE; }
  void ExceptionClear() { pendingException_ = false; }

  // For tests: local references not yet deleted.
  size_t liveLocalRefs() const { return locals_.size(); }
  // Adopts an object as a local reference of this environment.
  template <typename T>
  T* adopt(std::unique_ptr<T> obj) {
    T* raw = obj.get();
    locals_[raw] = std::move(obj);
    return raw;
  }

 private:
  jmethodID methodId(const std::string& className, const char* name, const char* signature, bool isStatic);
  jobject call(jobject target, jclass cls, jmethodID method, bool isStatic, va_list args, int64_t* number);

  std::map<JavaObject*, std::unique_ptr<JavaObject>> locals_;
  std::vector<std::unique_ptr<JavaMethodId>> methodIds_;
  bool pendingException_ = false;
};
