// The application context: the fixed configuration together with the generated front-end
// table and window icon, checked once before the event loop starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <variant>

#include "shell_records.h"

namespace korvandiste::app {

// The context for the compiled-in configuration, or why the generated parts cannot be used:
// the table must hold the index document and the icon must be size × size RGBA pixels.
std::variant<platform::ShellContext, std::string> buildAppContext(
    AssetTable assets, std::span<const std::uint8_t> iconRgba, int iconSize);

// Runs work on a new thread whose stack is stackBytes long and waits for it to end. Returns
// 0, or the error number for why the thread could not be started.
int runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& work);

}  // namespace korvandiste::app
