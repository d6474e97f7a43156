"""The manual override case: disabled and enabled from the main window, the toolbar and the
key, the reminders, the fuel load paused meanwhile, and the status line.
"""
from oplog import u32
from opexpect import expect_label, expect_messages, status_line
from ops_hotkeys import definition, slot_of, slot_writes


def override(c, log, labels, ready):
    paused, resumed = ("HFast has been manually disabled - fuel load paused", 8), ("Hookfast reenabled - fuel load resumed", 5)
    reminder = ("HFast has been manually disabled", 3)
    expect_messages(c, log, ready, [
        ("Fuel Load started: 500 GPM (drogue)", 3),
        (status_line("FLYING, TRAPPING NOT NEEDED, LOADING FUEL @ 500 GPM (DROGUE)"), 7),
        paused,
        ("HFast status: manually disabled", 3),
        ("Battle Damage 1 not available - HFast has been manually disabled", 3),
        ("Fuel Load not available - HFast has been manually disabled", 3),
        ("Fuel OFFLoad not available - HFast has been manually disabled", 3),
        ("Fuel rate toggle not available - HFast has been manually disabled", 3),
        ("Catapult not available - HFast has been manually disabled", 3),
        ("Battle Damage 2 not available - HFast has been manually disabled", 3),
        resumed,      # the main window's button
        paused, resumed,  # the toolbar's MO
        paused, resumed,  # Shift+F12
    ], extras=[reminder])
    # Reminders: the answer of the poll that finds the F10 press, and of every later poll that
    # runs the checks while it stays flagged (the F2 press); and the heartbeat's on its own.
    # Each is found by what came before it in the log, not by time: a busy machine makes the
    # polls late, never the order other.
    f10 = log.command_time("at 7000 press shift+F10")
    f2 = log.command_time("at 8000 press shift+F2")
    enabled = log.signal("enabled")
    slot = slot_of(log, definition("F10"))
    reminders = [m for m in log.messages if (m.text, m.seconds) == reminder]

    def answer_to(press):
        """The reminder after the first read of the F10 slot since `press` that finds it
        pressed, before the next poll of the key counter."""
        seen = next((x for x in log.exchanges if x.t >= press and x.read(slot) is not None
                     and u32(x.read(slot)) >> 24 == 1), None)
        if seen is None:
            return None
        poll = next((x.line for x in log.exchanges if x.line > seen.line and x.read(0x32FE) is not None), float("inf"))
        return next((m for m in reminders if seen.line < m.line < poll), None)

    def from_heartbeat(m):
        """The heartbeat's reminder: the heartbeat reminds first and then searches, so the
        exchange after the message's is the search (position and magnetic variation, nothing
        written)."""
        search = next((x for x in log.exchanges if x.line > m.line), None)
        return search is not None and search.read(0x02A0) is not None and all(r.op == "read" for r in search.records)

    c.expect(slot and answer_to(f10), "no reminder answered the F10 press")
    c.expect(slot and answer_to(f2), "no reminder at the next press while F10 stays flagged")
    lone = [m for m in reminders if from_heartbeat(m)]
    c.expect(lone, "no reminder of the heartbeat")
    c.figure(f"reminders at {[m.t - ready for m in reminders]} ms after the start signal ({len(lone)} from the heartbeat)")
    c.expect(not [w for w in slot_writes(log, f10, enabled) if w[1] == slot], "the F10 slot was re-armed while disabled")
    # The load pauses while disabled, and goes on at the first fuel tick after the enable: the
    # tank is written before the tick after it reads the levels again.
    pauses = [m for m in log.messages if (m.text, m.seconds) == paused]
    resumes = [m for m in log.messages if (m.text, m.seconds) == resumed]
    tank = 0x0B7C
    for off, on in zip(pauses, resumes):
        c.expect(not log.writes(tank, off.t, on.t), f"fuel written while disabled ({off.t} to {on.t} ms)")
    if c.expect(resumes, "no resume message"):
        steps = [x for x in log.exchanges if x.line > resumes[0].line and x.reads_first(0x0B74)]
        written = [x for x in log.exchanges if x.line > resumes[0].line and x.written(tank) is not None]
        c.expect(steps and written and (len(steps) < 2 or written[0].line < steps[1].line),
                 "the load did not go on at the first fuel tick after the enable")
    for name, value in [("button_disabled", "111"), ("mo_disabled", "011"), ("caption_disabled", "Press to REENABLE program"),
                        ("button_enabled", "110"), ("mo_enabled", "010"), ("caption_enabled", "Manual override -- disable program"),
                        ("mo_click_button", "011"), ("mo_click_mo", "111"), ("mo_again_button", "010"), ("mo_again_mo", "110"),
                        ("f12_button", "111"), ("f12_mo", "011"), ("caption_f12", "Press to REENABLE program")]:
        expect_label(c, labels, name, value)
