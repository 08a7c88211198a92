// Whether a converted S-record file is the image the program is made for:
// its records, data lengths, runs and download chunks as FirmwareFacts.h
// states them, and every byte that plugging writes covered by a record.
#pragma once

#include <string>
#include <vector>

#include "SrecImage.h"

namespace srec {

// One finding per fact that does not hold, each "expected ..., found ...";
// none for an image with every fact.
std::vector<std::string> CheckFacts(const Image& image);

}  // namespace srec
