/*
 * Checks the digest source against standard SHA-256 vectors: the empty input, "abc", a 56-byte
 * input that needs a second padding block, and a million bytes.
 */
#include "script_digest.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace korvandiste::tools {
namespace {

// Copies the characters as bytes, with no terminating NUL.
std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ScriptDigestSource, MatchesKnownSha256Vectors) {
  struct Case {
    std::vector<std::uint8_t> input;
    std::string_view expected;
  };
  const std::vector<Case> cases{
      // FIPS 180-2 examples, digests written in Base64.
      {bytesOf(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='"},
      {bytesOf("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='"},
      {bytesOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
       "'sha256-JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE='"},
      {std::vector<std::uint8_t>(1000000, 'a'),
       "'sha256-zcduXJkU+5KBocfihNc+Z/GAmkiklyAOBG05zMcRLNA='"},
  };
  // Each digest is 32 bytes, so each expected value has 44 Base64 characters ending in a single
  // '='.
  for (const Case& c : cases) EXPECT_EQ(scriptDigestSource(c.input), c.expected);
}

}  // namespace
}  // namespace korvandiste::tools
