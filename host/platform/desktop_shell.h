// The seam between the application and a desktop: everything window-, menu- and
// web-view-specific sits behind DesktopShell, so another desktop needs only another
// implementation of it.
#pragma once

#include <memory>
#include <stdexcept>

#include "shell_records.h"

namespace korvandiste::platform {

// A failure to create or run the shell; its message describes the cause.
class ShellError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DesktopShell {
 public:
  virtual ~DesktopShell() = default;

  // Installs the menu, opens every configured window with its web view and runs the event
  // loop until the last window closes or the user quits. Returns the loop's exit code.
  // Must be called on the process's main thread. Throws ShellError.
  virtual int run(const ShellContext& context) = 0;
};

// Connects to the display as the application with this identity. Throws ShellError when
// there is no display.
std::unique_ptr<DesktopShell> connectDesktopShell(const ApplicationIdentity& identity);

}  // namespace korvandiste::platform
