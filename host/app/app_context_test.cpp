/*
 * Tests the context builder, the stack-sized thread runner and the compiled-in menu bar. The
 * context tests feed small literal tables and byte vectors. They check that valid input is
 * referenced rather than copied, and that each unusable part gives a message naming it. The thread
 * tests inspect the running thread's own attributes from inside the work. The menu test renders
 * every entry to text with the GTK label and accelerator helpers and compares the result with one
 * expected listing.
 */
#include "app_context.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cerrno>
#include <sstream>
#include <thread>
#include <vector>

#include "configuration.h"
#include "menu_text.h"

namespace korvandiste::app {
namespace {

constexpr std::uint8_t kSomeBytes[] = {1, 2, 3};
const AssetEntry kWithIndex[] = {{"/assets/app.js", kSomeBytes}, {"/index.html", kSomeBytes}};
// This table differs from kWithIndex only in a key one letter short of "/index.html", so the check
// must be an exact match.
const AssetEntry kWithoutIndex[] = {{"/assets/app.js", kSomeBytes}, {"/index.htm", kSomeBytes}};

TEST(BuildAppContext, CarriesTheConfigurationAndTheGeneratedParts) {
  const std::vector<std::uint8_t> icon(32 * 32 * 4, 0x80);
  const auto built = buildAppContext(kWithIndex, icon, 32);
  ASSERT_TRUE(std::holds_alternative<platform::ShellContext>(built))
      << std::get<std::string>(built);
  const auto& context = std::get<platform::ShellContext>(built);
  EXPECT_EQ(context.identity->productName, "Korvandiste");
  EXPECT_EQ(context.identity->version, "0.1.0");
  EXPECT_EQ(context.identity->identifier, "com.korvandiste.desktop");
  // Pointer equality shows that the context refers to the caller's table and icon buffer instead
  // of holding copies.
  EXPECT_EQ(context.assets.data(), kWithIndex);
  EXPECT_EQ(context.windowIconRgba.data(), icon.data());
  ASSERT_EQ(context.windows.size(), 1u);
  const auto& main = context.windows.front();
  EXPECT_EQ(main.label, "main");
  EXPECT_EQ(main.title, "Korvandiste");
  EXPECT_EQ(main.startUrl, std::string(kInternalOrigin) + "/");
  EXPECT_EQ(main.contentSize.width, 1440);
  EXPECT_EQ(main.contentSize.height, 900);
  EXPECT_EQ(main.minContentSize.width, 1080);
  EXPECT_EQ(main.minContentSize.height, 700);
  EXPECT_FALSE(main.developerTools);
  EXPECT_FALSE(main.keyboardZoom);
  EXPECT_FALSE(main.pageGetsFileDrops);
}

TEST(BuildAppContext, RejectsGeneratedPartsItCannotUse) {
  struct Case {
    const char* name;
    AssetTable assets;
    std::size_t iconBytes;
    int iconSize;
    const char* mentions;
  };
  // The expected fragments trace the message. A 64 × 64 × 4 = 16384 byte icon given size 32
  // reports "16384". Size 0 fails before any byte count is compared and reports "0 x 0".
  const Case cases[] = {
      {"no index document", kWithoutIndex, 4096, 32, "/index.html"},
      {"empty table", {}, 4096, 32, "/index.html"},
      {"icon one byte short", kWithIndex, 4095, 32, "4095"},
      {"icon of another size", kWithIndex, 64 * 64 * 4, 32, "16384"},
      {"no icon size", kWithIndex, 0, 0, "0 x 0"},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> icon(c.iconBytes);
    const auto built = buildAppContext(c.assets, icon, c.iconSize);
    ASSERT_TRUE(std::holds_alternative<std::string>(built)) << c.name;
    EXPECT_NE(std::get<std::string>(built).find(c.mentions), std::string::npos)
        << c.name << ": " << std::get<std::string>(built);
  }
}

TEST(RunOnThreadWithStack, RunsTheWorkOnAThreadWithTheRequestedStack) {
  // 8 << 20 = 8388608 bytes, the same stack size run asks for.
  constexpr std::size_t kStack = 8u << 20;
  std::size_t seenStack = 0;
  std::thread::id seenThread;
  const int rc = runOnThreadWithStack(kStack, [&] {
    seenThread = std::this_thread::get_id();
    pthread_attr_t attributes;
    // ASSERT inside the lambda only returns from the lambda. A failure here leaves seenStack at 0,
    // so the EXPECT_GE below fails as well.
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
    pthread_attr_getstacksize(&attributes, &seenStack);
    pthread_attr_destroy(&attributes);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_NE(seenThread, std::this_thread::get_id());
  EXPECT_GE(seenStack, kStack);
  // The bounds allow the system to round the size up, but they reject a default far larger than
  // the request.
  EXPECT_LT(seenStack, 2 * kStack);  // the requested size, not some large default
}

TEST(RunOnThreadWithStack, ReportsAThreadThatCannotStart) {
  bool ran = false;
  // pthread_attr_setstacksize rejects a size below the minimum with EINVAL. No thread is created,
  // so the work never runs.
  const int rc = runOnThreadWithStack(1, [&] { ran = true; });  // below the system minimum
  EXPECT_EQ(rc, EINVAL);
  EXPECT_FALSE(ran);
}

// The menubar as the user sees it: GTK labels and accelerators, one line per entry.
std::string renderedMenuBar() {
  std::ostringstream out;
  for (const auto& menu : kMenuBar) {
    out << "[" << menu.title << "]\n";
    for (const auto& entry : menu.entries) {
      switch (entry.kind) {
        case platform::MenuEntryKind::kSeparator:
          out << "  ---\n";
          break;
        case platform::MenuEntryKind::kSystemSubmenu:
          out << "  " << entry.title << " >\n";
          break;
        case platform::MenuEntryKind::kItem:
          // The product name is passed in so that entries built with itemWithAppName come out as
          // "About Korvandiste", "Hide Korvandiste" and so on.
          out << "  " << platform::gtkMenuLabel(entry, "Korvandiste");
          // Entries with no shortcut print no accelerator column, as "Zoom" shows.
          if (auto accel = platform::gtkAccelerator(entry.shortcut); !accel.empty()) {
            out << "  " << accel;
          }
          out << "\n";
          break;
      }
    }
  }
  return out.str();
}

TEST(Configuration, MenuBarShowsTheStandardApplicationMenu) {
  EXPECT_EQ(renderedMenuBar(),
            "[Korvandiste]\n"
            "  About Korvandiste\n"
            "  ---\n"
            "  Services >\n"
            "  ---\n"
            "  Hide Korvandiste  <Primary>h\n"
            "  Hide Others  <Primary><Alt>h\n"
            "  ---\n"
            "  Quit Korvandiste  <Primary>q\n"
            "[File]\n"
            "  C_lose Window  <Primary>w\n"
            "[Edit]\n"
            "  Undo  <Primary>z\n"
            "  Redo  <Primary><Shift>z\n"
            "  ---\n"
            "  Cu_t  <Primary>x\n"
            "  _Copy  <Primary>c\n"
            "  _Paste  <Primary>v\n"
            "  Select _All  <Primary>a\n"
            "[View]\n"
            "  Toggle Full Screen  <Primary><Super>f\n"
            "[Window]\n"
            "  _Minimize  <Primary>m\n"
            "  Zoom\n"
            "  ---\n"
            "  C_lose Window  <Primary>w\n"
            "[Help]\n");
}

}  // namespace
}  // namespace korvandiste::app
