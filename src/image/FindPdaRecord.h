// The record walk over the production data store.
#pragma once

#include <cstdint>

#include "image/PdaStore.h"

namespace image {

// The record codes of the production data.
using PDR = std::uint16_t;

// The first data byte of the first record with code `pdr`, when that record
// carries exactly `length` data bytes; nullptr otherwise, and when the walk
// meets the end record (length 2, code 0), leaves the store without meeting
// it, or meets a record that would reach past the store.
[[nodiscard]] const std::uint8_t* FindPdaRecord(const PdaStore& pda, PDR pdr, std::uint16_t length);

}  // namespace image
