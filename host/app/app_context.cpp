/*
 * Checks that the generated asset table holds "/index.html" and that the icon bytes match a square
 * RGBA image of the given size. If both are usable, it combines them with the compiled-in
 * identity, windows and menu bar into a shell context; otherwise it returns a message naming the
 * problem. It also runs a callable on a new pthread with a chosen stack size and waits for it to
 * end.
 */
#include "app_context.h"

#include <pthread.h>

#include <algorithm>

#include "configuration.h"

namespace korvandiste::app {

std::variant<platform::ShellContext, std::string> buildAppContext(
    AssetTable assets, std::span<const std::uint8_t> iconRgba, int iconSize) {
  const bool hasIndex = std::any_of(assets.begin(), assets.end(),
                                    [](const AssetEntry& e) { return e.key == "/index.html"; });
  if (!hasIndex) return std::string("the asset table holds no /index.html");
  // The size test comes first, so a zero or negative size never reaches the product. Example: size
  // 32 needs 32 × 32 × 4 = 4096 bytes, so 4095 is rejected.
  if (iconSize <= 0 || iconRgba.size() != static_cast<std::size_t>(iconSize) * iconSize * 4) {
    return "the window icon holds " + std::to_string(iconRgba.size()) + " bytes, not " +
           std::to_string(iconSize) + " x " + std::to_string(iconSize) + " RGBA pixels";
  }
  return platform::ShellContext{
      .identity = &kIdentity,
      .windows = kWindows,
      .menuBar = kMenuBar,
      .assets = assets,
      .windowIconRgba = iconRgba,
      .windowIconSize = iconSize,
  };
}

namespace {

void* runWork(void* work) {
  (*static_cast<const std::function<void()>*>(work))();
  return nullptr;
}

}  // namespace

int runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  if (int rc = pthread_attr_init(&attributes); rc != 0) return rc;
  int rc = pthread_attr_setstacksize(&attributes, stackBytes);
  pthread_t thread;
  if (rc == 0) {
    // The thread only calls work; the const_cast is needed because pthread_create takes a plain
    // void*. The reference stays valid because the join below waits for the thread to end.
    rc = pthread_create(&thread, &attributes, runWork, const_cast<std::function<void()>*>(&work));
  }
  // The attribute object is destroyed whether or not creation succeeded, and the first nonzero
  // code is the one returned.
  pthread_attr_destroy(&attributes);
  if (rc != 0) return rc;
  return pthread_join(thread, nullptr);
}

}  // namespace korvandiste::app
