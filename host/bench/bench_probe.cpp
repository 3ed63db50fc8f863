#include "bench_probe.h"

#include <jsc/jsc.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <span>
#include <string_view>
#include <vector>

#include "brotli_encode.h"

namespace korvandiste::bench {

extern const char kPageProbeScript[];  // generated from scripts/bench/page-probe.js

namespace {

constexpr const char* kHandlerName = "korvandisteBench";

long long monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

void onMessage(WebKitUserContentManager*, JSCValue* value, gpointer) {
  const long long at = monotonicNanoseconds();
  char* text = jsc_value_to_string(value);
  std::printf("korvandiste-bench %lld %s\n", at, text);
  std::fflush(stdout);
  g_free(text);
}

}  // namespace

void attachPageProbe(WebKitWebView* view) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  // Connected before the handler exists, so no message can come before the connection.
  g_signal_connect(manager, "script-message-received::korvandisteBench", G_CALLBACK(onMessage),
                   nullptr);
  webkit_user_content_manager_register_script_message_handler(manager, kHandlerName, nullptr);
  WebKitUserScript* script =
      webkit_user_script_new(kPageProbeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);

  // For comparing rendering set-ups in one benchmark run: the web view's compositing back on.
  const char* acceleration = std::getenv("KORVANDISTE_BENCH_ACCELERATION");
  if (acceleration != nullptr && std::string_view(acceleration) == "always") {
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);
  }
}

AssetTable servedAssets(AssetTable embedded) {
  const char* page = std::getenv("KORVANDISTE_BENCH_PAGE");
  if (page == nullptr || std::string_view(page) != "empty") return embedded;

  // Built once and kept for the life of the process, as the embedded table is.
  static const std::vector<std::uint8_t> emptyDocument = [] {
    constexpr std::string_view text = "<div id=\"empty\"></div>\n";
    return tools::brotliCompress(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }();
  static const AssetEntry entries[] = {{"/index.html", emptyDocument}};
  return entries;
}

}  // namespace korvandiste::bench
