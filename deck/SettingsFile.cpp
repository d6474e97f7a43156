/*
 * Lets the settings code fill a message pattern with a text, write keys so that a failure names
 * the settings file by its path, and find a combo box entry by name.
 */
#include "deck/SettingsFile.h"

#include <algorithm>
#include <stdexcept>

#include "deck/Profile.h"
#include "lang/HFastResourceStrings.h"
#include "ui/Controls.h"

namespace hf {

std::string FormatWithText(std::string_view pattern, std::string_view text) {
    std::string result(pattern);
    // Only the first "%s" is replaced; a pattern without one comes back unchanged.
    const std::size_t at = result.find("%s");
    if (at != std::string::npos) result.replace(at, 2, text);
    return result;
}

void WriteSetting(Profile& settings, std::string_view section, std::string_view key, std::string_view value) {
    WriteSettings(settings, {{section, key, std::string(value)}});
}

// A ProfileWriteError becomes SettingsWriteError with the UnableToWrite pattern filled with the
// path; other exceptions pass through as they are.
void WriteSettings(Profile& settings, const std::vector<ProfileEntry>& entries) {
    try {
        settings.WriteStrings(entries);
    } catch (const ProfileWriteError&) {
        throw SettingsWriteError(FormatWithText(rs::UnableToWrite, settings.Path()));
    }
}

int FindEntryIgnoringCase(const TComboBox& combo, std::string_view name, const SystemText& text) {
    const auto& items = combo.Items();
    // The first matching entry wins when several match.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (text.SameName(items[i], name)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace hf
