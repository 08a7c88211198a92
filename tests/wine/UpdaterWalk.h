// The standard walk through the real updater (tests/walk/WalkRecord.h): each
// box answered Yes where it asks, else OK; "&Update" once, "Continue" in the
// Warning dialog, "&Close" when the main dialog is back. The card report's
// round trip records it on the original and the replayed card; the suite
// "walk" writes it, with the flash, for the comparison with the simulated
// Windows (tests/wine/both_homes.sh).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Report.h"

struct UpdaterRecord {
    // What the updater showed and how each was answered, one line each, then
    // its exit code; the requests the card received.
    std::vector<std::string> shown;
    std::vector<std::string> requests;
    std::string mainFirmware;
    std::string mainAdapter;
    bool mainShown = false;
    bool warningShown = false;
    // The box texts after "&Update", in order, and those before the main
    // dialog showed.
    std::vector<std::string> boxesAfterUpdate;
    std::vector<std::string> boxesBeforeMain;
    DWORD exitCode = 0;
    bool ended = false;

    // The shown lines and the request lines.
    std::string Text() const;
};

// Runs the program through the walk; findings go to the case.
UpdaterRecord RunUpdaterWalk(Case& result, const std::string& program);

// Writes the whole text to the file; false when any of it could not be.
bool WriteText(const std::string& path, const std::string& text);

// The suite "walk": the record and the card's flash written to
// kWalkRecordPath, for the host to compare.
inline constexpr char kWalkRecordPath[] = "C:\\both-homes\\walk.txt";
void RunWalkCases(Report& report, const std::string& program);
