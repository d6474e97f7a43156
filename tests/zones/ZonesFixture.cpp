/*
 * Gives the zone tests their helpers. ZoneSection builds an INI-style zone section from fixed
 * default keys plus overrides. ZonesTest builds and shows the window, reads and writes files in
 * the test's folder, and sends edit errors to the host's report. startWith must run before
 * asShownIn, which uses form.
 */
#include "ZonesFixture.h"

#include <fstream>
#include <iterator>

#include "ui/LabelFit.h"

namespace hf::testing {

namespace fs = std::filesystem;

std::string ZoneSection(const std::string& section, const ZoneKeys& changes) {
    ZoneKeys keys = {
        {"CarrierIdent", "CVN-70 Carl Vinson"},
        {"FrontRightCornerLat", "32.600335"},   {"FrontRightCornerLon", "-117.449832"},
        {"FrontLeftCornerLat", "32.600341"},    {"FrontLeftCornerLon", "-117.450151"},
        {"BackRightCornerLat", "32.599659"},    {"BackRightCornerLon", "-117.449849"},
        {"BackLeftCornerLat", "32.599665"},     {"BackLeftCornerLon", "-117.450168"},
        {"DeckAltInFeet", "63"},                {"CableCatchZoneHeightInFeet", "4"},
        {"RunwayHeadingInDegreesMag", "350"},
    };
    // A key given a value replaces or adds it, while an empty optional stays in the map and is
    // skipped below, dropping that key from the text.
    for (const auto& [key, value] : changes) keys[key] = value;
    // Lines end in CRLF, and keys come out in the map's sorted order.
    std::string text = "[" + section + "]\r\n";
    for (const auto& [key, value] : keys) {
        if (value) text += key + "=" + *value + "\r\n";
    }
    return text;
}

void ZonesTest::startWith(const std::function<void(TFormMain&)>& beforeCreate) {
    form = std::make_unique<TFormMain>(host, timers, view);
    // Runs before Create, so it can wrap events the first start raises.
    beforeCreate(*form);
    form->Create();
    form->Show();
}

std::string ZonesTest::asShownIn(const TLabel& label, const std::string& text) const {
    // The shortened text fits when the label needs at most two lines for it.
    return ShortenFolderToFit(text, host.programFolderText(),
                              [&](std::string_view shown) { return form->LinesOfText(label, shown) <= 2; });
}

void ZonesTest::writeFile(const std::string& name, const std::string& text) const {
    folder.write(name, text);
}

std::string ZonesTest::readFile(const std::string& name) const {
    std::ifstream in(folder.path() / name, std::ios::binary);
    // Binary mode keeps CRLF as written; a missing file reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ZonesTest::exists(const std::string& name) const { return fs::exists(folder.path() / name); }

void ZonesTest::type(TEdit& edit, const std::string& text) {
    try {
        edit.SetText(text);
    } catch (const std::exception& error) {
        // An exception from SetText is reported through the host instead of escaping the test.
        host.ReportError(error.what());
    }
}

}  // namespace hf::testing
