/*
 * Answers requests for the internal scheme off the main thread. onSchemeRequest packs the request,
 * a copy of the asset table and the URI into a PendingAnswer owned by a GTask. answerOnWorker
 * fills in the response on a worker thread, and finishOnMainThread, the task's callback, turns it
 * into a WebKit response or an error. The task frees the PendingAnswer through
 * deletePendingAnswer.
 */
#include "scheme_handler.h"

#include <libsoup/soup.h>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "gobject_ptr.h"
#include "request_handler.h"

namespace korvandiste::platform {
namespace {

// One request in flight: it keeps the request alive until the answer is handed back.
struct PendingAnswer {
  // The retained reference keeps the request valid while the worker runs, until the finish call.
  GObjectRef<WebKitURISchemeRequest> request;
  // A value of its own, read by the worker without touching the table the context holds.
  AssetTable assets;
  std::string uri;
  Response response;
};

// Destroy notify for the task data; it runs when the task itself is freed.
void deletePendingAnswer(gpointer data) { delete static_cast<PendingAnswer*>(data); }

// Worker thread: the lookup and decompression, touching no GTK or WebKit state.
void answerOnWorker(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* pending = static_cast<PendingAnswer*>(data);
  try {
    // An exception escaping the worker function would end the process; here it becomes a
    // G_IO_ERROR_FAILED error carrying its message, which the finish step passes to WebKit.
    pending->response = answerRequest(pending->assets, pending->uri);
    g_task_return_boolean(task, TRUE);
  } catch (const std::exception& e) {
    g_task_return_new_error(task, G_IO_ERROR, G_IO_ERROR_FAILED, "%s", e.what());
  }
}

// The vector moves to the heap and the GBytes points into its buffer without copying; the vector
// is deleted when the last reference to the bytes goes.
GBytes* takeBody(std::vector<std::uint8_t>&& body) {
  auto* owned = new std::vector<std::uint8_t>(std::move(body));
  return g_bytes_new_with_free_func(
      owned->data(), owned->size(),
      [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, owned);
}

// Main thread: hands the answer to WebKit. Every request ends here, in exactly one finish.
void finishOnMainThread(GObject*, GAsyncResult* result, gpointer) {
  GTask* task = G_TASK(result);
  auto* pending = static_cast<PendingAnswer*>(g_task_get_task_data(task));
  WebKitURISchemeRequest* request = pending->request.get();

  GError* rawError = nullptr;
  // Propagating hands the worker's error to this function, which frees it after WebKit is told.
  if (!g_task_propagate_boolean(task, &rawError)) {
    GUniquePtr<GError> error(rawError);
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }

  Response& answer = pending->response;
  // The body is moved out of the response, leaving it empty in the pending answer.
  GUniquePtr<GBytes> body(takeBody(std::move(answer.body)));
  const auto length = static_cast<gint64>(g_bytes_get_size(body.get()));
  auto stream = GObjectRef<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(body.get()));
  auto response = GObjectRef<WebKitURISchemeResponse>::adopt(
      webkit_uri_scheme_response_new(stream.get(), length));

  webkit_uri_scheme_response_set_status(response.get(), answer.status, nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Replace rather than append: a name repeated in the table keeps only its last value.
  for (const auto& [name, value] : answer.headers) {
    soup_message_headers_replace(headers, name.c_str(), value.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_response_set_content_type(response.get(), answer.contentType.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void onSchemeRequest(WebKitURISchemeRequest* request, gpointer data) {
  const auto* assets = static_cast<const AssetTable*>(data);
  auto* pending = new PendingAnswer{GObjectRef<WebKitURISchemeRequest>::retain(request),
                                    *assets,
                                    webkit_uri_scheme_request_get_uri(request),
                                    {}};
  auto task = GObjectRef<GTask>::adopt(g_task_new(nullptr, nullptr, finishOnMainThread, nullptr));
  g_task_set_task_data(task.get(), pending, deletePendingAnswer);
  g_task_run_in_thread(task.get(), answerOnWorker);
}

}  // namespace

const char* internalScheme() {
  // Computed once and kept static so the returned pointer stays valid. Without a ':' in the
  // origin, find gives npos and the whole origin is taken.
  static const std::string scheme(kInternalOrigin.substr(0, kInternalOrigin.find(':')));
  return scheme.c_str();
}

void registerInternalScheme(WebKitWebContext* context, AssetTable assets) {
  // The context owns the heap copy of the table, passes it to onSchemeRequest as data, and deletes
  // it through the destroy notify.
  webkit_web_context_register_uri_scheme(
      context, internalScheme(), onSchemeRequest, new AssetTable(assets),
      [](gpointer data) { delete static_cast<AssetTable*>(data); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, internalScheme());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, internalScheme());
}

}  // namespace korvandiste::platform
