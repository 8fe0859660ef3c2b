// The Java side calling into the game. Kept apart so that only programs that use these calls need
// the game's entry points.
#include "device/java/JavaSide.h"
#include "device/java/NativeEntryPoints.h"

namespace device {

void JavaSide::notifyVideoFinish() { Java_com_dravo_zyn_ZynJni_notifyVideoFinish(&env_, nullptr); }

void JavaSide::notifyBuyResult(const std::string& result) {
  jstring s = env_.adopt(std::make_unique<JavaString>(result));
  Java_com_dravo_zyn_ZynJni_notifyBuyResult(&env_, nullptr, s);
  env_.DeleteLocalRef(s);
}

void JavaSide::notifyExit() { Java_com_dravo_zyn_ZynJni_exit(&env_, nullptr); }

}  // namespace device
