#pragma once
// The viewer program's own texts: its title (window captions) and the legal
// notice that closes every rendered listing.

namespace velmora::viewer {

inline constexpr const char* kViewerTitle = "VelmoraViewer";
inline constexpr const char* kViewerLegalNotice = "Copyright (c) The Velmora developers";

}  // namespace velmora::viewer
