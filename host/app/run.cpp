/*
 * Builds the application context on a thread with an 8 MiB stack, turning any exception into a
 * message. It then connects the desktop shell and runs it with that context. Every failure is
 * printed to standard error and gives exit status 101.
 */
#include "run.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <variant>

#include "app_context.h"
#include "asset_table.h"
#include "desktop_shell.h"

namespace korvandiste::app {
namespace {

constexpr int kStartFailure = 101;
constexpr std::size_t kContextStackBytes = 8u << 20;

int fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return kStartFailure;
}

}  // namespace

int run() {
  std::optional<std::variant<platform::ShellContext, std::string>> built;
  // built is read only after runOnThreadWithStack has joined the thread, so the lambda's writes
  // are complete by then.
  const int threadError = runOnThreadWithStack(kContextStackBytes, [&built] {
    try {
      built = buildAppContext(embeddedAssets(), windowIconRgba(), kWindowIconSize);
    } catch (const std::exception& e) {
      built = std::string(e.what());
    }
  });
  if (threadError != 0) {
    return fail(std::string("unable to create thread with 8MiB stack: ") +
                std::strerror(threadError));
  }
  // built holds a value whenever the thread ran, because both branches of the try assign it.
  if (const auto* problem = std::get_if<std::string>(&*built)) {
    return fail("the generated context failed during creation: " + *problem);
  }
  const auto& context = std::get<platform::ShellContext>(*built);

  try {
    auto shell = platform::connectDesktopShell(*context.identity);
    return shell->run(context);
  } catch (const std::exception& e) {
    return fail(std::string("error while running Korvandiste: ") + e.what());
  }
}

}  // namespace korvandiste::app
