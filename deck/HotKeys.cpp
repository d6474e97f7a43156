// Hot keys: the interface module's hot-key slots, their registration, release and poll.
// Each key is a function key held with Shift (or Shift and Ctrl); the server flags a press
// in byte 3 of the slot that holds its definition and moves the counter byte on.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "deck/HotKeySlots.h"
#include "deck/SimData.h"
#include "lang/HFastResourceStrings.h"
#include "ui/FormHookfast.h"
#include "ui/ToolbarForm.h"

namespace hf {

namespace {

// Byte 2 is 1 and byte 1 is 1 (Shift); the Shift+Ctrl choice adds 0x200 (byte 1 = 3).
constexpr std::uint32_t KeyDefinitionBase = 0x00010100;
constexpr std::uint32_t ShiftCtrlComboBase = 0x200;

enum VirtualKey : std::uint32_t {
    VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76,
    VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B,
};

// A key's slot field in the window, by member pointer, so that every order below names the
// same field and the re-arm reads it after the action (a reset moves the F11 slot).
using SlotField = std::uint32_t TFormMain::*;

struct HotKey {
    std::uint32_t VirtualKeyCode;
    SlotField Slot;
    std::size_t Unconfirmed;  // its entry in UnconfirmedKeySlots
};

constexpr HotKey F1{VK_F1, &TFormMain::BattleDamage1KeySlot, 0};
constexpr HotKey F2{VK_F2, &TFormMain::BattleDamage2KeySlot, 1};
constexpr HotKey F3{VK_F3, &TFormMain::BattleDamage3KeySlot, 2};
constexpr HotKey F5{VK_F5, &TFormMain::FuelLoadKeySlot, 3};
constexpr HotKey F6{VK_F6, &TFormMain::FuelOffloadKeySlot, 4};
constexpr HotKey F7{VK_F7, &TFormMain::FuelRateKeySlot, 5};
constexpr HotKey F8{VK_F8, &TFormMain::StatusKeySlot, 6};
constexpr HotKey F9{VK_F9, &TFormMain::CatapultKeySlot, 7};
constexpr HotKey F10{VK_F10, &TFormMain::TrapAnywhereKeySlot, 8};
constexpr HotKey F11{VK_F11, &TFormMain::ResetKeySlot, 9};
constexpr HotKey F12{VK_F12, &TFormMain::ManualOverrideKeySlot, 10};

// F12 first, so that the override key is the last to miss a slot on a crowded server.
constexpr std::array<HotKey, 11> RegistrationOrder = {F12, F9, F10, F11, F8, F5,
                                                      F6,  F1, F2,  F3,  F7};
constexpr std::array<HotKey, 11> ReleaseOrder = {F9, F12, F11, F8, F5, F6,
                                                 F1, F2,  F3,  F7, F10};

// A slot holds a definition whatever its press byte says.
constexpr std::uint32_t DefinitionMask = 0x00FFFFFF;

std::uint32_t KeyDefinition(std::uint32_t virtualKeyCode, std::uint32_t comboBase) {
    return KeyDefinitionBase + virtualKeyCode + comboBase;
}

// The check every key but F10 shares: a pressed slot runs the action, then gets the key's
// definition back with the top byte 0, which clears the press.
template <class Action>
void CheckKey(TFormMain& form, const HotKey& key, Action&& action) {
    std::uint32_t& slot = form.*key.Slot;
    if (!IsHotKeySlot(slot)) return;
    std::uint32_t value = 0;
    if (!SimExchange().Read(slot, value).Process()) return;
    if (!form.IsHotKeyPressed(value)) return;
    action();
    // Read again: a reset inside the action has registered the keys afresh.
    if (!IsHotKeySlot(slot)) return;
    SimExchange().Write(slot, KeyDefinition(key.VirtualKeyCode, form.KeyComboBase)).Process();
}

}  // namespace

void TFormMain::RegisterHotKeys() {
    KeyComboBase = rdgrpCtrlKeys.ItemIndex() == 0 ? 0 : ShiftCtrlComboBase;
    bool anySlot = false;
    for (const HotKey& key : RegistrationOrder) {
        std::uint32_t& slot = this->*key.Slot;
        const std::uint32_t definition = KeyDefinition(key.VirtualKeyCode, KeyComboBase);
        // A slot kept from before goes back first, or is taken over when it already holds
        // this definition; while it cannot be settled the key gets no second one.
        if (slot == 0 && SettleUnconfirmedKeySlot(key.Unconfirmed, slot, definition) &&
            slot == 0) {
            AllocateHotKeySlot(definition, slot);
            // A definition write that got no answer may still be carried out: the slot is
            // looked at again before anything else is done with this key.
            if (slot == 0 && PendingDefinitionSlot != 0) {
                UnconfirmedKeySlots[key.Unconfirmed] = {PendingDefinitionSlot, definition};
            }
        }
        anySlot = anySlot || slot != 0;
    }
    HotKeysRegistered = true;
    if (anySlot) {
        tmrKeystroke.SetEnabled(true);
        return;
    }
    tmrKeystroke.SetEnabled(false);
    std::string text = lblConnectionInfo.Caption();
    text.append(" (")
        .append(rs::SomeKeys)
        .append(" ")
        .append(rs::NotAvailable)
        .append("/")
        .append(rs::AlreadyAllocated)
        .append(")");
    lblConnectionInfo.SetCaption(std::move(text));
}

void TFormMain::AllocateHotKeySlot(std::uint32_t keyDefinition, std::uint32_t& slotField) {
    slotField = 0;
    PendingDefinitionSlot = 0;
    std::uint32_t slotCount = 0;
    if (!SimExchange().Read(offsets::HotKeySlotCount, slotCount).Process()) return;

    // A server that reports more slots than fit below the message line gets no more than
    // fit. A slot whose read fails counts as taken; the scan goes on past it. A slot that
    // holds this very definition (a write of ours carried out after its answer was given
    // up, or a program that ended without giving its slots back) is taken over: the key
    // never holds two.
    const std::uint32_t usable = std::min(slotCount, MaxHotKeySlots);
    std::optional<std::uint32_t> free;
    for (std::uint32_t index = 0; index < usable && !free; ++index) {
        const std::optional<std::uint32_t> slot = HotKeySlotOffset(index);
        if (!slot) break;
        std::uint32_t value = 0;
        if (SimExchange().Read(*slot, value).Process() &&
            (value == 0 || (value & DefinitionMask) == keyDefinition)) {
            free = slot;
        }
    }
    if (!free) return;
    if (SimExchange().Write(*free, keyDefinition).Process()) {
        slotField = *free;
    } else {
        PendingDefinitionSlot = *free;
    }
}

void TFormMain::ReleaseHotKeys() {
    tmrKeystroke.SetEnabled(false);
    HotKeysRegistered = false;
    // One poll interval, so that a poll the server is still answering cannot re-arm a slot
    // after it has been given back.
    host_.Sleep(tmrKeystroke.Interval());
    GiveBackHotKeySlots();
}

void TFormMain::GiveBackHotKeySlots() {
    constexpr std::uint32_t Free = 0;
    LinkBeginGiveBack();
    // One exchange a slot while the simulator answers at once. Once one waits or fails, the
    // rest go together: a slow simulator would otherwise spend the close's wait on a few of
    // them and keep the others.
    bool together = false;
    const auto waited = [](int failedTriesBefore, bool ok) {
        return !ok || LinkFailedTries() != failedTriesBefore;
    };
    SimExchange rest;
    std::array<bool, 11> inRest{};  // by UnconfirmedKeySlots entry
    for (const HotKey& key : ReleaseOrder) {
        std::uint32_t& slot = this->*key.Slot;
        if (slot == 0) {
            if (!together) {  // otherwise settled together below
                const int before = LinkFailedTries();
                together = waited(before, SettleUnconfirmedKeySlot(key.Unconfirmed, slot, Free));
            }
            continue;
        }
        const std::uint32_t given = slot;
        // Not ours to clear or re-arm from here on: given back, the slot may be another
        // client's by the next release or poll.
        slot = 0;
        if (!IsHotKeySlot(given)) continue;  // no slot of the table: nothing to give back
        // Perhaps carried out, perhaps not, until the simulator answers: looked at again
        // below, and at the next release if it has not answered by then.
        UnconfirmedKeySlots[key.Unconfirmed] = {given,
                                                KeyDefinition(key.VirtualKeyCode, KeyComboBase)};
        if (together) {
            rest.Write(given, Free);
            inRest[key.Unconfirmed] = true;
            continue;
        }
        const int before = LinkFailedTries();
        const bool ok = SimExchange().Write(given, Free).Process();
        if (ok) UnconfirmedKeySlots[key.Unconfirmed] = {};
        together = waited(before, ok);
    }
    if (std::ranges::any_of(inRest, std::identity{}) && rest.Process()) {
        for (std::size_t entry = 0; entry < inRest.size(); ++entry) {
            if (inRest[entry]) UnconfirmedKeySlots[entry] = {};
        }
    }
    // A simulator that paused or dawdled during the writes above may answer again by now.
    SettleUnconfirmedKeySlotsTogether();
}

bool TFormMain::SettleUnconfirmedKeySlot(std::size_t key, std::uint32_t& slotField,
                                         std::uint32_t keep) {
    UnconfirmedKeySlot& kept = UnconfirmedKeySlots[key];
    if (kept.Slot == 0) return true;
    std::uint32_t value = 0;
    if (!SimExchange().Read(kept.Slot, value).Process()) return false;
    const std::uint32_t held = value & DefinitionMask;
    if (keep != 0 && held == keep) {
        // Written again, which also clears a press made while it was not polled.
        if (!SimExchange().Write(kept.Slot, keep).Process()) return false;
        slotField = kept.Slot;
    } else if (held == kept.Definition) {
        if (!SimExchange().Write(kept.Slot, std::uint32_t{0}).Process()) return false;
    }
    // Given back, taken over, or no longer ours (freed and taken by another add-on).
    kept = {};
    return true;
}

void TFormMain::SettleUnconfirmedKeySlotsTogether() {
    std::array<std::uint32_t, 11> held{};
    SimExchange read;
    bool any = false;
    for (std::size_t entry = 0; entry < UnconfirmedKeySlots.size(); ++entry) {
        if (UnconfirmedKeySlots[entry].Slot == 0) continue;
        read.Read(UnconfirmedKeySlots[entry].Slot, held[entry]);
        any = true;
    }
    if (!any || !read.Process()) return;
    SimExchange giveBack;
    std::array<bool, 11> givenBack{};
    for (std::size_t entry = 0; entry < UnconfirmedKeySlots.size(); ++entry) {
        UnconfirmedKeySlot& kept = UnconfirmedKeySlots[entry];
        if (kept.Slot == 0) continue;
        if ((held[entry] & DefinitionMask) == kept.Definition) {
            giveBack.Write(kept.Slot, std::uint32_t{0});
            givenBack[entry] = true;
        } else {
            kept = {};  // given back already, or no longer ours
        }
    }
    if (!std::ranges::any_of(givenBack, std::identity{}) || !giveBack.Process()) return;
    for (std::size_t entry = 0; entry < givenBack.size(); ++entry) {
        if (givenBack[entry]) UnconfirmedKeySlots[entry] = {};
    }
}

bool TFormMain::AnyHotKeySlotRecorded() const {
    for (const HotKey& key : ReleaseOrder) {
        if (this->*key.Slot != 0 || UnconfirmedKeySlots[key.Unconfirmed].Slot != 0) return true;
    }
    return false;
}

void TFormMain::tmrKeystrokeTimer(TObject*) {
    std::array<std::uint8_t, 4> counter{};
    if (SimExchange().Read(offsets::HotKeyCounter, counter).Process() &&
        counter[0] != HotKeyCounter) {
        HotKeyCounter = counter[0];
        CheckCatapultArmKey();
        CheckTrapAnywhereKey();
        CheckManualOverrideKey();
        CheckResetKey();
        CheckShowStatusKey();
        CheckFuelLoadKey();
        CheckFuelOffloadKey();
        CheckBattleDamage1Key();
        CheckBattleDamage2Key();
        CheckBattleDamage3Key();
        CheckFuelRateKey();
    }
    // Brings the nearest-zone heartbeat back after a catapult disarm or an arrest.
    tmrFindNearest.SetEnabled(true);
}

// The server sets the top byte of a slot to 1 when its combination has been pressed.
bool TFormMain::IsHotKeyPressed(std::uint32_t slotValue) const { return (slotValue >> 24) == 1; }

void TFormMain::CheckBattleDamage1Key() {
    CheckKey(*this, F1, [this] { actBattleDamage1.Execute(); });
}

void TFormMain::CheckBattleDamage2Key() {
    CheckKey(*this, F2, [this] { actBattleDamage2.Execute(); });
}

void TFormMain::CheckBattleDamage3Key() {
    CheckKey(*this, F3, [this] { actBattleDamage3.Execute(); });
}

void TFormMain::CheckFuelLoadKey() {
    CheckKey(*this, F5, [this] { actFuelLoad.Execute(); });
}

void TFormMain::CheckFuelOffloadKey() {
    CheckKey(*this, F6, [this] { actFuelOFFload.Execute(); });
}

void TFormMain::CheckFuelRateKey() {
    CheckKey(*this, F7, [this] { actFuelRateToggle.Execute(); });
}

void TFormMain::CheckShowStatusKey() {
    CheckKey(*this, F8, [this] { actShowStatus.Execute(); });
}

void TFormMain::CheckCatapultArmKey() {
    // Automatic arming owns the catapult: the press stays flagged until it is switched off.
    if (chkbxAutoCatArming.Checked()) return;
    CheckKey(*this, F9, [this] { actCatapultArm.Execute(); });
}

void TFormMain::CheckResetKey() {
    CheckKey(*this, F11, [this] { actResetProgram.Execute(); });
}

void TFormMain::CheckManualOverrideKey() {
    // The toolbar's override toggle: both buttons flip, then the action lines them up.
    CheckKey(*this, F12, [this] {
        btnManualDisable.SetDown(!btnManualDisable.Down());
        frmToolbar->btnManualOverride.SetDown(!frmToolbar->btnManualOverride.Down());
        actManualOverride.Execute();
    });
}

void TFormMain::rdgrpCtrlKeysClick(TObject*) {
    ReleaseHotKeys();
    const std::string_view prefix =
        rdgrpCtrlKeys.ItemIndex() == 0 ? rs::KeyPrefixShift : rs::KeyPrefixShiftCtrl;
    RegisterHotKeys();
    const std::array<std::pair<TLabel*, std::string_view>, 11> labels = {{
        {&lblFuelLoadKey, rs::KeyFuelLoad},
        {&lblFuelOffloadKey, rs::KeyFuelOffload},
        {&lblFuelTransferRateKey, rs::KeyFuelRate},
        {&lblStatusKey, rs::KeyStatus},
        {&lblCatapultKey, rs::KeyCatapult},
        {&lblManualOverrideKey, rs::KeyManualOverride},
        {&lblResetKey, rs::KeyReset},
        {&lblToggleTrapOnLandingAnywhere, rs::KeyTrapAnywhere},
        {&lblBattleDamage1Key, rs::KeyBattleDamage1},
        {&lblBattleDamage2Key, rs::KeyBattleDamage2},
        {&lblBattleDamage3Key, rs::KeyBattleDamage3},
    }};
    for (const auto& [label, keyText] : labels) {
        label->SetCaption(std::string(prefix).append(keyText));
    }
}

}  // namespace hf
