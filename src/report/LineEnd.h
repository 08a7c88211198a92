// How the report's texts end a line, on the screen and in the saved file:
// as Windows' text files do.
#pragma once

namespace report {

inline constexpr char kLineEnd[] = "\r\n";

}  // namespace report
