// The program's own texts that cases and the run helper look for: the
// captions of its windows and the box of a whole update, and the card
// report's caption.
#pragma once

inline constexpr char kMainCaption[] = "WirelessLAN Station Firmware Update Utility";
inline constexpr char kWarningCaption[] = "Warning";
inline constexpr char kAboutCaption[] = "About ";
// Message boxes bear the program file's name without its extension.
inline constexpr char kBoxCaption[] = "StaFwUpd";
inline constexpr char kSucceeded[] = "Download is succeeded.";
inline constexpr char kReportCaption[] = "WirelessLAN Card Report";
