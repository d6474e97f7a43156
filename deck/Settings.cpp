// The settings file and the option setters.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "deck/NumberFormat.h"
#include "deck/Numbers.h"
#include "deck/Profile.h"
#include "deck/SettingsFile.h"
#include "deck/SimData.h"
#include "lang/HFastResourceStrings.h"
#include "ui/FormHookfast.h"
#include "ui/ToolbarForm.h"

namespace hf {

namespace {

// Each setter falls back to these when a value, read or typed, lies outside its spin control's
// range; the loader also passes them as the defaults of missing keys.
constexpr std::int32_t DefaultCatapultSpeedCutoff = 120;
constexpr std::int32_t DefaultCatapultHoldFactor = 50;
constexpr std::int32_t DefaultTimingResolutionFactor = 1;
constexpr double DefaultCatapultAccel = 700.0;
constexpr double DefaultCableCatchAccel = -700.0;
// -tan 8 degrees: the sideways push of trapping anywhere follows the deceleration.
constexpr double LateralPerCableCatchAccel = -0.14054083470239145;

// An option's valid range is its spin control's, whichever way the control runs.
bool InSpinRange(const TUpDown& spin, double value) {
    // Min and Max are ordered first, so a control set with Min 10 and Max 1 still accepts 1 to 10;
    // the comparison is made in double, so a decimal value is checked against the integer bounds
    // directly.
    const int low = std::min(spin.Min(), spin.Max());
    const int high = std::max(spin.Min(), spin.Max());
    return value >= low && value <= high;
}

// Brings the spin control and its edit in line with the value an option shows. The edit's
// text changes only when it differs, so a value already shown runs no change handler.
void ShowOptionValue(TUpDown& spin, TEdit& edit, int display) {
    // The value is narrowed to 16 bits before it is compared with the control's position; the edit
    // then takes its text from the position, so edit and control show the same number.
    const int position = static_cast<std::int16_t>(display);
    if (spin.Position() != position) spin.SetPosition(position);
    edit.SetText(FormatInteger(spin.Position()));
}

// Decimal options keep their full value; only what the control shows is rounded, half to even:
// 700.5 shows as 700, 701.5 as 702.
int DisplayOfDecimal(double value) { return static_cast<int>(RoundHalfEven(value)); }

// A text that is not an integer throws the NotValidInteger message with the text filled in, so the
// change handler stops before its setter and the option keeps its previous value.
std::int32_t EditInteger(const TEdit& edit) {
    const std::optional<std::int32_t> value = ParseInteger(edit.Text());
    if (!value) throw std::runtime_error(FormatWithText(rs::NotValidInteger, edit.Text()));
    return *value;
}

// An overflowing number leaves value empty, so it meets the same NotValidFloat error as any other
// unreadable text.
double EditFloat(const TEdit& edit) {
    std::optional<double> value;
    try {
        value = ParseFloat(edit.Text());
    } catch (const NumberOverflow&) {
        // No double holds it: as invalid as any other text.
    }
    if (!value) throw std::runtime_error(FormatWithText(rs::NotValidFloat, edit.Text()));
    return *value;
}

// A decimal setting that no double can hold reads as unreadable: its default.
double ReadDecimal(const Profile& settings, std::string_view section, std::string_view key,
                   double defaultValue) {
    // Catching here keeps one oversized number in the file from ending the whole load; a missing
    // or malformed value already comes back as the default.
    try {
        return settings.ReadFloat(section, key, defaultValue);
    } catch (const NumberOverflow&) {
        return defaultValue;
    }
}

// Any index other than 1, negatives and 2 or more included, becomes 0, so the radio groups are
// only ever given index 0 or 1.
std::int32_t ZeroOrOne(std::int32_t index) { return index == 1 ? 1 : 0; }

}  // namespace

// Reads each option and hands it to its setter, which checks its range. False when the file cannot
// be opened, with the ProblemIni caption shown, or when no zone file can be selected; the options
// after that point are then not loaded.
bool TFormMain::LoadSettings() {
    std::unique_ptr<Profile> file;
    try {
        // A missing file reads as one without sections, so every key below then takes its default.
        file = std::make_unique<Profile>(ProgramFolder + std::string(SettingsFileName), host_.Files(),
                                         host_.Text());
    } catch (const std::exception&) {
        lblConnectionInfo.SetCaption(std::string(rs::ProblemIni));
        return false;
    }
    Profile& settings = *file;

    SetLeft(settings.ReadInteger("General", "LastLeft", 300));
    SetTop(settings.ReadInteger("General", "LastTop", 200));

    const std::string lastDatFile = settings.ReadString("General", "LastDatFileUsed", "");
    // An empty name skips the search; a name not in the list falls back to SelectDefaultDatFile,
    // whose failure ends the load.
    const int entry = lastDatFile.empty() ? -1 : FindEntryIgnoringCase(cmbDatFile, lastDatFile, host_.Text());
    if (entry >= 0) {
        cmbDatFile.SetItemIndex(entry);
    } else if (!SelectDefaultDatFile(settings)) {
        return false;
    }

    frmToolbar->SetLeft(settings.ReadInteger("General", "VerticalToolbarLeft", 0));
    frmToolbar->SetTop(settings.ReadInteger("General", "VerticalToolbarTop", 124));
    chkbxShowDisableReminders.SetChecked(
        settings.ReadBool("General", "ShowRemindersWhenDisabled", true));
    chkbxSpecialSoundHandling.SetChecked(settings.ReadBool("General", "SpecialSoundHandling", false));
    chkbxDetectTailhook.SetChecked(
        settings.ReadBool("CableOps", "DetectTrapsIfTailhookExtended", false));
    // Integers out of range are replaced by their defaults in the setters, just as decimals are.
    SetCableCatchAccelFactor(
        ReadDecimal(settings, "CableOps", "CableCatchAccelFactor", DefaultCableCatchAccel));
    chkbxLateralOffsetTrapAnywhere.SetChecked(
        settings.ReadBool("CableOps", "AddLateralVelocityWhenTrappingAnywhere", true));
    SetCatapultAccelFactor(
        ReadDecimal(settings, "CatapultOps", "CatapultAccelFactor", DefaultCatapultAccel));
    SetCatapultSpeedCutoff(settings.ReadInteger("CatapultOps", "CatapultSpeedCutoffKnots",
                                                DefaultCatapultSpeedCutoff));
    SetCatapultHoldFactor(
        settings.ReadInteger("CatapultOps", "CatapultHoldFactor", DefaultCatapultHoldFactor));
    chkbxCatSmoke.SetChecked(settings.ReadBool("CatapultOps", "UseAircraftSmoke", false));
    chkbxAutoCatArming.SetChecked(settings.ReadBool("CatapultOps", "AutoCatArming", false));
    chkbxShowCatArmMsgs.SetChecked(settings.ReadBool("CatapultOps", "ShowCatArmDisarmMsgs", true));
    chkbxDamageSounds.SetChecked(settings.ReadBool("General", "PlayBattleDamageSounds", false));
    chkbxOpsSounds.SetChecked(settings.ReadBool("General", "PlayOpsSounds", false));
    chkbxShowCablesActiveMsg.SetChecked(settings.ReadBool("CableOps", "ShowCablesActiveMsg", false));
    rdgrpCtrlKeys.SetItemIndex(
        ZeroOrOne(settings.ReadInteger("General", "KeystrokeCompatibilityOption", 0)));
    // A later start with the window shown registers the keys here, changed choice or not
    // (through the group's event, which is the key-choice handler).
    if (Visible()) rdgrpCtrlKeys.OnClick(&rdgrpCtrlKeys);
    rdgrpFuelTransferRate.SetItemIndex(
        ZeroOrOne(settings.ReadInteger("FuelOps", "TransferRateIndex", 0)));
    SetTimingResolutionFactor(settings.ReadInteger("General", "TimingResolutionFactor",
                                                   DefaultTimingResolutionFactor));
    return true;
}

void TFormMain::SaveSettings() {
    // Enabled only while a zone file is loaded: a failed start writes nothing.
    if (!cmbDatFile.Enabled()) return;
    // All 22 keys in one rewrite of the file.
    std::vector<ProfileEntry> entries;
    // Each entry holds the section and key as views of string literals, which live for the whole
    // program, and takes the value by move; nothing is written until WriteSettings.
    const auto write = [&entries](std::string_view section, std::string_view key,
                                  std::string value) {
        entries.push_back({section, key, std::move(value)});
    };
    const auto flag = [](const TCheckBox& box) { return FormatBoolean(box.Checked()); };

    write("General", "LastDatFileUsed", cmbDatFile.Text());
    write("General", "LastLeft", FormatInteger(Left()));
    write("General", "LastTop", FormatInteger(Top()));
    write("General", "ShowRemindersWhenDisabled", flag(chkbxShowDisableReminders));
    write("General", "SpecialSoundHandling", flag(chkbxSpecialSoundHandling));
    write("General", "PlayBattleDamageSounds", flag(chkbxDamageSounds));
    write("General", "PlayOpsSounds", flag(chkbxOpsSounds));
    write("General", "TimingResolutionFactor", FormatInteger(TimingResolutionFactor));
    // The index is written as it stands; ZeroOrOne folds anything but 1 to 0 when it is read back.
    write("General", "KeystrokeCompatibilityOption", FormatInteger(rdgrpCtrlKeys.ItemIndex()));
    write("General", "VerticalToolbarLeft", FormatInteger(frmToolbar->Left()));
    write("General", "VerticalToolbarTop", FormatInteger(frmToolbar->Top()));
    write("CableOps", "CableCatchAccelFactor", FormatGeneral(CableCatchAccel));
    write("CableOps", "ShowCablesActiveMsg", flag(chkbxShowCablesActiveMsg));
    write("CableOps", "DetectTrapsIfTailhookExtended", flag(chkbxDetectTailhook));
    write("CableOps", "AddLateralVelocityWhenTrappingAnywhere",
          flag(chkbxLateralOffsetTrapAnywhere));
    write("CatapultOps", "CatapultAccelFactor", FormatGeneral(CatapultAccel));
    write("CatapultOps", "CatapultSpeedCutoffKnots", FormatInteger(CatapultSpeedCutoff));
    // The hold factor is kept negated, so its absolute value writes the positive number the
    // control shows: stored -50 writes 50. Widening to 64 bits first keeps std::abs defined for
    // the smallest int32.
    write("CatapultOps", "CatapultHoldFactor",
          FormatInteger(std::abs(static_cast<std::int64_t>(CatapultHoldFactor))));
    write("CatapultOps", "UseAircraftSmoke", flag(chkbxCatSmoke));
    write("CatapultOps", "AutoCatArming", flag(chkbxAutoCatArming));
    write("CatapultOps", "ShowCatArmDisarmMsgs", flag(chkbxShowCatArmMsgs));
    write("FuelOps", "TransferRateIndex", FormatInteger(rdgrpFuelTransferRate.ItemIndex()));
    // The file is opened only after all values are gathered; on a failed write it stays as it was
    // and SettingsWriteError leaves this method for its caller.
    Profile settings(ProgramFolder + std::string(SettingsFileName), host_.Files(), host_.Text());
    WriteSettings(settings, entries);
}

void TFormMain::SetCatapultSpeedCutoff(std::int32_t value) {
    if (!InSpinRange(updwnCatapultCutoff, value)) value = DefaultCatapultSpeedCutoff;
    CatapultSpeedCutoff = value;
    // The default 120 knots gives 120 × 1.689 = 202.68 ft/s, the unit of ForwardSpeed.
    CatapultSpeedCutoffFps = CatapultSpeedCutoff * KnotsToFps;
    ShowOptionValue(updwnCatapultCutoff, edtCatapultCutoff, CatapultSpeedCutoff);
}

void TFormMain::SetCatapultHoldFactor(std::int32_t value) {
    if (!InSpinRange(updwnCatapultHoldFactor, value)) value = DefaultCatapultHoldFactor;
    // Stored with its sign flipped, 50 becoming -50, while the control shows the positive value.
    CatapultHoldFactor = -value;
    ShowOptionValue(updwnCatapultHoldFactor, edtCatapultHoldFactor, value);
}

void TFormMain::SetTimingResolutionFactor(std::int32_t value) {
    if (!InSpinRange(updwnTimingResolution, value)) value = DefaultTimingResolutionFactor;
    TimingResolutionFactor = value;
    ShowOptionValue(updwnTimingResolution, edtTimingResolution, TimingResolutionFactor);
    // Both timers scale with the factor: 1 gives intervals of 10 and 5, 3 gives 30 and 15.
    tmrDecel.SetInterval(static_cast<std::uint32_t>(10 * TimingResolutionFactor));
    tmrAccel.SetInterval(static_cast<std::uint32_t>(5 * TimingResolutionFactor));
}

void TFormMain::SetCatapultAccelFactor(double value) {
    if (!InSpinRange(updwnAccelFactor, value)) value = DefaultCatapultAccel;
    CatapultAccel = value;
    ShowOptionValue(updwnAccelFactor, edtAccelFactor, DisplayOfDecimal(CatapultAccel));
}

void TFormMain::SetCableCatchAccelFactor(double value) {
    if (!InSpinRange(updwnDecelFactor, value)) value = DefaultCableCatchAccel;
    CableCatchAccel = value;
    // With the default -700 the sideways value is -700 × -0.1405… ≈ 98.38, and it follows every
    // change of the deceleration.
    LateralAccel = CableCatchAccel * LateralPerCableCatchAccel;
    ShowOptionValue(updwnDecelFactor, edtDecelFactor, DisplayOfDecimal(CableCatchAccel));
}

// An integer in range becomes the option, any other integer the default.
void TFormMain::edtCatapultCutoffChange(TObject*) {
    SetCatapultSpeedCutoff(EditInteger(edtCatapultCutoff));
}

void TFormMain::edtCatapultHoldFactorChange(TObject*) {
    SetCatapultHoldFactor(EditInteger(edtCatapultHoldFactor));
}

void TFormMain::edtTimingResolutionChange(TObject*) {
    SetTimingResolutionFactor(EditInteger(edtTimingResolution));
}

void TFormMain::edtAccelFactorChange(TObject*) { SetCatapultAccelFactor(EditFloat(edtAccelFactor)); }

void TFormMain::edtDecelFactorChange(TObject*) {
    SetCableCatchAccelFactor(EditFloat(edtDecelFactor));
}

void TFormMain::lblWhenTrappingAnywhereClick(TObject*) {
    chkbxLateralOffsetTrapAnywhere.SetChecked(!chkbxLateralOffsetTrapAnywhere.Checked());
}

}  // namespace hf
