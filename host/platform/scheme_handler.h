// Serves the embedded front end to the web view under the internal origin.
#pragma once

#include <webkit/webkit.h>

#include "asset_table.h"

namespace korvandiste::platform {

// The scheme of the internal origin ("korvandiste" for "korvandiste://app").
const char* internalScheme();

// Registers the internal origin's scheme on the context, as a secure and CORS-enabled scheme,
// and answers each of its requests from the table on a worker thread.
void registerInternalScheme(WebKitWebContext* context, AssetTable assets);

}  // namespace korvandiste::platform
