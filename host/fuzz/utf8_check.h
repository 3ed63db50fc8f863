// Checks used inside the fuzz targets. They are written apart from the code they check (a
// code-point decoder, not the core's table of byte ranges), so that a shared mistake is unlikely.
#pragma once

#include <string_view>

namespace korvandiste::fuzz {

// True when the bytes are well-formed UTF-8: shortest forms only, no surrogates, nothing above
// U+10FFFF.
bool isWellFormedUtf8(std::string_view bytes);

// Stops the run with a message: libFuzzer keeps the input that got here as a crash.
[[noreturn]] void fail(std::string_view what, std::string_view input);

}  // namespace korvandiste::fuzz

// A check that stays in release builds (assert would not).
#define FUZZ_CHECK(condition, input)                                  \
  do {                                                                \
    if (!(condition)) ::korvandiste::fuzz::fail(#condition, (input)); \
  } while (false)
