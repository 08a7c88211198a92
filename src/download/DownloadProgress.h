// Where the download sets the main dialog's progress bar: 10 per
// intermediate chunk as its check passes, then the last chunk, then the end
// request. Computed as they stand and not limited: the embedded image's 17
// intermediate chunks fill 10 to 170 of the bar's 0 to 180.
#pragma once

namespace download {

inline constexpr int kProgressPerChunk = 10;
inline constexpr int kProgressLastChunk = 170;
inline constexpr int kProgressEnd = 180;

}  // namespace download
