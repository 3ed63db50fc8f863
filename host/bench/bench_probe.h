// Benchmark build only (KORVANDISTE_BENCH_PROBE): a probe that reports page events with the
// time they reached the host, and an empty start page that measures the web view's own floor.
// The release executable carries none of this.
#pragma once

#include <webkit/webkit.h>

#include "asset_table.h"

namespace korvandiste::bench {

// Injects the page probe into every page the view loads and prints each message it posts on
// standard output as "korvandiste-bench <CLOCK_MONOTONIC nanoseconds> <message>". With
// KORVANDISTE_BENCH_ACCELERATION=always the view renders with hardware acceleration.
void attachPageProbe(WebKitWebView* view);

// The table to serve: the embedded front end, or, when KORVANDISTE_BENCH_PAGE is "empty", a
// table whose only entry is an empty index document.
AssetTable servedAssets(AssetTable embedded);

}  // namespace korvandiste::bench
