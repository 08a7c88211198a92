#include "Report.h"

#include <cstdio>

#include "walk/WalkRecord.h"

namespace {

// A case that goes wrong early can find a great deal; the first findings
// tell what happened.
constexpr int kFindingsShown = 12;

}  // namespace

bool Case::Expect(bool holds, const std::string& what) {
    if (!holds) {
        if (m_findings < kFindingsShown) {
            m_text += m_text.empty() ? "" : "; ";
            m_text += what;
        } else if (m_findings == kFindingsShown) {
            m_text += "; ...";
        }
        ++m_findings;
    }
    return holds;
}

bool Case::ExpectText(const std::string& what, const std::string& actual,
                      const std::string& expected) {
    return Expect(actual == expected,
                  what + " is " + Quoted(actual) + ", expected " + Quoted(expected));
}

bool Case::ExpectNumber(const std::string& what, std::int64_t actual, std::int64_t expected) {
    return Expect(actual == expected, what + " is " + std::to_string(actual) + ", expected " +
                                          std::to_string(expected));
}

bool Case::ExpectNear(const std::string& what, std::int64_t actual, std::int64_t expected,
                      std::int64_t tolerance) {
    const std::int64_t difference = actual > expected ? actual - expected : expected - actual;
    return Expect(difference <= tolerance, what + " is " + std::to_string(actual) + ", expected " +
                                               std::to_string(expected) + " within " +
                                               std::to_string(tolerance));
}

void Report::Add(const Case& result) {
    if (result.failed()) {
        ++m_failed;
        std::printf("FAIL %s: %s\n", result.name().c_str(), result.findings().c_str());
    } else {
        ++m_passed;
        std::printf("PASS %s\n", result.name().c_str());
    }
    std::fflush(stdout);
}

void Report::Close() const {
    std::printf("%d passed, %d failed\n", m_passed, m_failed);
    std::fflush(stdout);
}

std::string Quoted(const std::string& text) {
    return walk::Quoted(text);
}
