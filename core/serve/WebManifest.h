#pragma once

#include <QByteArray>

struct ServeWords;

// The icon sizes a phone's home screen takes from the pages, each served as "/icon-SIZE.png": the
// manifest's two, and 180 px for the browsers that ask for an "apple-touch-icon" instead.
inline constexpr int kHomeScreenIconSizes[] = {180, 192, 512};

// "/manifest.webmanifest": what "Add to Home screen" makes of the pages, an icon that opens the
// collection full-screen. The key stays in its cookie, never in the manifest, which any device may read.
QByteArray webManifest(const ServeWords &words);
