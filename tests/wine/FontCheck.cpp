#include "FontCheck.h"

#include <cstring>
#include <string>

#include "LayoutCheck.h"

namespace {

// The face that the system realises for a font asked for by name.
std::string RealisedFace(const LOGFONTA& asked) {
    std::string face;
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontIndirectA(&asked);
    if (dc != nullptr && font != nullptr) {
        HGDIOBJ previous = SelectObject(dc, font);
        char name[LF_FACESIZE] = {};
        if (GetTextFaceA(dc, sizeof name, name) > 0) {
            face = name;
        }
        SelectObject(dc, previous);
    }
    if (font != nullptr) {
        DeleteObject(font);
    }
    if (dc != nullptr) {
        ReleaseDC(nullptr, dc);
    }
    return face;
}

void ExpectOwnFace(Case& result, const std::string& what, const LOGFONTA& asked) {
    result.ExpectText(what + " realised as", RealisedFace(asked), asked.lfFaceName);
}

}  // namespace

void CheckLabelsFit(Case& result, Probe& probe, HWND dialog, const templates::Dialog& expected,
                    const char* face, int points) {
    for (std::size_t i = 0; i < expected.controlCount; ++i) {
        const templates::Control& control = expected.controls[i];
        if (std::strcmp(control.className, "Static") != 0) {
            continue;
        }
        const std::string name = control.name;
        HWND window = FindControl(dialog, control);
        if (!result.Expect(window != nullptr, name + " is missing")) {
            continue;
        }
        probe::Answer text{};
        probe::Answer place{};
        if (!result.Expect(probe.Ask(window, probe::Op::TextExtent, {}, text) && text.ok,
                           name + ": no text extent: " + probe.error()) ||
            !result.Expect(probe.Ask(dialog, probe::Op::MapDialogRect,
                                     {0, 0, control.cx, control.cy}, place) &&
                               place.ok,
                           name + ": no dialog units: " + probe.error())) {
            continue;
        }
        result.ExpectText(name + " font", text.text, face);
        result.ExpectNumber(name + " font size in points", text.values[2], points);
        result.Expect(text.values[0] <= place.values[2],
                      name + ": the text is " + std::to_string(text.values[0]) +
                          " pixels wide, its place " + std::to_string(place.values[2]));
        result.Expect(text.values[1] <= place.values[3],
                      name + ": the text is " + std::to_string(text.values[1]) +
                          " pixels high, its place " + std::to_string(place.values[3]));
    }
}

void CheckCaptionFonts(Case& result) {
    LOGFONTA marlett{};
    marlett.lfCharSet = SYMBOL_CHARSET;
    std::strcpy(marlett.lfFaceName, "Marlett");
    ExpectOwnFace(result, "Marlett", marlett);

    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (result.Expect(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0),
                      "no caption font")) {
        ExpectOwnFace(result, std::string("caption font ") + metrics.lfCaptionFont.lfFaceName,
                      metrics.lfCaptionFont);
    }
}
