#include "web_engine.h"

#include <cstdio>
#include <string>

#include "scheme_handler.h"
#include "storage_directories.h"
#ifdef KORVANDISTE_BENCH_PROBE
#include "bench_probe.h"
#endif

namespace korvandiste::platform {

#ifdef KORVANDISTE_AUTOMATION
template <>
struct GDeleter<WebKitApplicationInfo> {
  void operator()(WebKitApplicationInfo* info) const { webkit_application_info_unref(info); }
};
#endif

namespace {

std::string appDirectory(const char* base, std::string_view identifier) {
  const std::string name(identifier);
  const GUniquePtr<char> path(g_build_filename(base, name.c_str(), nullptr));
  return path.get();
}

void notify(const std::string& notice) { std::fprintf(stderr, "%s\n", notice.c_str()); }

// The persistent session on the application's data and cache directories. Without a data
// directory the reader still runs, on a session whose storage ends with the process: it
// must stay usable, only what the user changes is not kept.
GObjectRef<WebKitNetworkSession> openNetworkSession(std::string_view identifier) {
  const std::string dataDir = appDirectory(g_get_user_data_dir(), identifier);
  const std::string cacheDir = appDirectory(g_get_user_cache_dir(), identifier);
  if (const auto failure = makePrivateDirectory(dataDir)) {
    notify(dataDirectoryNotice(*failure));
    return GObjectRef<WebKitNetworkSession>::adopt(webkit_network_session_new_ephemeral());
  }
  // Opened on a full disk, the store would read as empty and could be deleted at the quit:
  // it is left alone for this session.
  if (const auto available = availableBytes(dataDir); available && *available < kStoreRoomBytes) {
    notify(noRoomNotice(dataDir, *available));
    return GObjectRef<WebKitNetworkSession>::adopt(webkit_network_session_new_ephemeral());
  }
  if (const auto failure = makePrivateDirectory(cacheDir)) notify(cacheDirectoryNotice(*failure));
  return GObjectRef<WebKitNetworkSession>::adopt(
      webkit_network_session_new(dataDir.c_str(), cacheDir.c_str()));
}

}  // namespace

WebEngine::WebEngine(const ApplicationIdentity& identity, AssetTable assets)
    : session_(openNetworkSession(identity.identifier)),
      context_(webkit_web_context_get_default()) {
#ifdef KORVANDISTE_BENCH_PROBE
  assets = bench::servedAssets(assets);
#endif
  registerInternalScheme(context_, assets);
}

WebKitWebView* WebEngine::createView(const WindowSettings& settings,
                                     bool controlledByAutomation) const {
  auto webSettings = GObjectRef<WebKitSettings>::adopt(webkit_settings_new());
  webkit_settings_set_enable_javascript(webSettings.get(), settings.scripts);
  webkit_settings_set_enable_developer_extras(webSettings.get(), settings.developerTools);
  // The pages are a text list and a reader with two small fades: painting them without
  // compositing costs nothing visible and spares the web process a GL context, which makes
  // it start sooner with much less memory.
  webkit_settings_set_hardware_acceleration_policy(webSettings.get(),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  WebKitWebView* view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW,               //
                                   "web-context", context_,            //
                                   "network-session", session_.get(),  //
                                   "settings", webSettings.get(),      //
                                   "is-controlled-by-automation", controlledByAutomation, nullptr));
#ifdef KORVANDISTE_BENCH_PROBE
  bench::attachPageProbe(view);
#endif
  return view;
}

#ifdef KORVANDISTE_AUTOMATION
void WebEngine::allowAutomation(const ApplicationIdentity& identity,
                                std::function<WebKitWebView*()> createAutomationView) {
  automationName_ = std::string(identity.productName);
  createAutomationView_ = std::move(createAutomationView);
  webkit_web_context_set_automation_allowed(context_, TRUE);
  g_signal_connect(context_, "automation-started", G_CALLBACK(onAutomationStarted), this);
}

void WebEngine::onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session,
                                    WebEngine* engine) {
  // The driver matches its browserName capability against this name.
  GUniquePtr<WebKitApplicationInfo> info(webkit_application_info_new());
  webkit_application_info_set_name(info.get(), engine->automationName_.c_str());
  webkit_automation_session_set_application_info(session, info.get());
  g_signal_connect(session, "create-web-view", G_CALLBACK(onCreateWebView), engine);
}

WebKitWebView* WebEngine::onCreateWebView(WebKitAutomationSession*, WebEngine* engine) {
  return engine->createAutomationView_();
}
#endif  // KORVANDISTE_AUTOMATION

}  // namespace korvandiste::platform
