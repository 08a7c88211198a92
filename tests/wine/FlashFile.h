// The card's flash as the virtual card driver keeps it in the prefix
// (C:\vcard\flash.bin), read by the test bed's flash reader.
#pragma once

#include "testbed/vcard/FlashFileReader.h"

using vcard::FlashFile;

inline constexpr char kFlashFilePath[] = "C:\\vcard\\flash.bin";
// Its problem, if any, names the file.
FlashFile ReadFlashFile();
