#include "ExpectedFlash.h"

#include "testbed/card/Flash.h"
#include "testbed/card/Pda.h"

ExpectedFlash::ExpectedFlash(std::uint32_t pdaSeed) {
    std::uint8_t pda[card::kPdaBytes];
    card::BuildDefaultPda(pda, pdaSeed);
    m_expected.Plug(pda);
}

void ExpectedFlash::Check(Case& result, const FlashFile& flash) const {
    if (!result.Expect(flash.problem.empty(), flash.problem)) {
        return;
    }
    result.Expect((flash.flags & 1u) != 0, "the card does not run the downloaded firmware");
    const auto findings = m_expected.Compare(
        card::Flash::kBase, card::Flash::kSize, [&](std::size_t i) { return flash.written[i]; },
        [&](std::size_t i) { return flash.contents[i]; });
    for (const std::string& finding : findings) {
        result.Expect(false, finding);
    }
}
