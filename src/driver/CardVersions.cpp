#include "driver/CardVersions.h"

#include <algorithm>

#include "common/ByteOrder.h"

namespace driver {
namespace {

// The one place both texts are printed: each figure in lowercase
// hexadecimal without leading zeros, a dot after the first.
Version MakeVersion(std::uint32_t first, std::uint32_t second, std::uint32_t third,
                    std::int32_t number) {
    Version version{};
    version.text.AppendHex(first).Append(".").AppendHex(second).AppendHex(third);
    version.number = number;
    return version;
}

std::uint32_t Word(VersionAnswer answer, std::size_t n) {
    return byteorder::Load16Le(answer.data() + 2 * n);
}

}  // namespace

Version DecodeFirmwareVersion(VersionAnswer answer) {
    return MakeVersion(answer[2], answer[4], answer[0],
                       static_cast<std::int32_t>(answer[4]) * 16 + answer[2]);
}

Version DecodeDriverVersion(VersionAnswer answer) {
    const std::uint32_t w0 = Word(answer, 0);
    const std::uint32_t w1 = Word(answer, 1);
    const std::uint32_t w2 = Word(answer, 2);
    return MakeVersion(w0, w1, w2, static_cast<std::int32_t>((w0 * 16 + w1) * 16 + w2));
}

std::string_view DescriptionText(std::span<const std::uint8_t> area) {
    const auto zero = std::find(area.begin(), area.end(), std::uint8_t{0});
    return {reinterpret_cast<const char*>(area.data()),
            static_cast<std::size_t>(zero - area.begin())};
}

}  // namespace driver
