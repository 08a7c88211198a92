// The embedded firmware image: one writable record stream for the whole run,
// generated at build time from the firmware's S-record file. Plugging changes
// its data bytes in place; the download then reads it as changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace image {

// The version the embedded image announces: what an update writes, as both
// programs show it.
inline constexpr char kAnnouncedVersion[] = "0.83";

// Defined by the generated source; the records in file order, then the end
// marker.
extern std::uint8_t g_firmwareImage[];
extern const std::size_t g_firmwareImageSize;
// The stream's digest (image/ImageDigest.h) as the build computed it, kept
// apart from the stream, so that damage to the stream does not carry over.
extern const std::uint32_t g_firmwareImageDigest;

class FirmwareImage {
public:
    constexpr explicit FirmwareImage(std::span<std::uint8_t> stream) : m_stream(stream) {}

    std::span<std::uint8_t> Stream() const { return m_stream; }

private:
    std::span<std::uint8_t> m_stream;
};

// A view of g_firmwareImage.
FirmwareImage EmbeddedFirmwareImage();

}  // namespace image
