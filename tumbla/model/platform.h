// What differs between Tumbla's desktop build and its handheld build. The
// handheld build is compiled with TUMBLA_HANDHELD defined.
#pragma once

#ifdef TUMBLA_HANDHELD
constexpr bool HandheldBuild = true;
constexpr int PathLength = 4096;  // path buffers, skin and pack names
#else
constexpr bool HandheldBuild = false;
constexpr int PathLength = 260;
#endif

// The longest skin folder name the skin scan accepts.
constexpr int MaxSkinNameLength = PathLength - 2;
