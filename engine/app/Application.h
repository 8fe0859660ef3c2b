#pragma once
// The application base: the host (or a test) creates one application object, launches it once,
// sends it to the background and back any number of times, and deletes it at shutdown (its
// destructor is the program's teardown). At most one application exists at a time.

#include <string>

namespace engine {

enum class LanguageType { Chinese, English, Other };
enum class TargetPlatform { Linux, Android, IOS };

class Application {
 public:
  // The live application, or null.
  static Application* getInstance();

  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  // Sets the director's frame interval.
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const;
  LanguageType getCurrentLanguage() const { return language_; }
  void setCurrentLanguage(LanguageType l) { language_ = l; }
  TargetPlatform getTargetPlatform() const { return platform_; }
  void setTargetPlatform(TargetPlatform p) { platform_ = p; }

 private:
  LanguageType language_ = LanguageType::Chinese;
  TargetPlatform platform_ = TargetPlatform::Linux;
};

}  // namespace engine
