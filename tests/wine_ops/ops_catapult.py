"""The catapult cases: arming by hand and its refusals, the hold on the brakes, the
throttle limit, the stroke to the cut-off, a refused stroke; automatic arming.
"""
import statistics

from oplog import f64, i16, speed_read_before
from opexpect import expect_label, expect_messages, expect_replies, intervals
from ops_hotkeys import slot_of


CUTOFF_FPS = 120 * 1.689          # the default catapult cut-off, 120 kt


def is_heartbeat(x):
    """The nearest-zone heartbeat's exchange (position and magnetic variation, nothing
    written): the one timer still running between the launch and the stroke's first tick
    that talks to the simulator."""
    return x.read(0x02A0) is not None and all(r.op == "read" for r in x.records)


def check_launch(c, log, launch, effects):
    """From the scenario's `launch` line on: the launch watch's tick that saw the brake off
    and the throttle past 15565, then only the launch's own writes `effects` ((offset, value)
    in order: the special sound off, the smoke on), then the stroke's first tick, which reads
    the speed and writes the catapult's acceleration: the first acceleration written after the
    release. Checked by order, not by time: a busy machine delays every tick."""
    after = [x for x in log.exchanges if x.t >= launch]
    # The watch's exchange reads the brake first and the throttle with it (the automatic
    # arming check reads the brake too, without the throttle).
    watch = next((i for i, x in enumerate(after) if x.reads_first(0x0BC8) and x.read(0x088C) is not None
                  and i16(x.read(0x0BC8)) == 0 and i16(x.read(0x088C)) > 15565), None)
    if not c.expect(watch is not None, "no launch watch tick saw the brake off at full throttle"):
        return
    push = next((i for i, x in enumerate(after) if i > watch and x.written(0x3070) is not None), None)
    if not c.expect(push is not None, "no acceleration written after the launch"):
        return
    first = after[push]
    c.expect([(r.op, r.offset) for r in first.records] == [("read", 0x3090), ("write", 0x3070)]
             and f64(first.written(0x3070)) == 700.0,
             f"the first write after the launch is no stroke tick: {[(r.op, hex(r.offset)) for r in first.records]}")
    between = [x for x in after[watch + 1:push] if not is_heartbeat(x)]
    seen = [[(r.op, r.offset, int.from_bytes(r.data[:2], "little", signed=True)) for r in x.records]
            for x in between]
    want = [[("write", offset, value)] for offset, value in effects]
    c.expect(seen == want, f"between the launch and the first push: {seen}, expected {want}")
    c.figure(f"launch: the watch tick at {after[watch].t - launch} ms after the release, "
             f"{len(between)} effect writes, the first push at {first.t - launch} ms")


def check_stroke(c, log, launch):
    """The stroke from `launch` on: the catapult's acceleration written on every tick until
    the speed read passes the cut-off, the last tick too, and nothing after."""
    strokes = [a for a in log.accels(0x3070, launch) if a[1] == 700.0]
    if not c.expect(len(strokes) >= 3, f"catapult stroke: {len(strokes)} writes of 700"):
        return None
    # The log's speed is the one the program read in the same exchange, before its write.
    c.expect(all(s <= CUTOFF_FPS for _, _, s in strokes[:-1]), "a stroke write after the cut-off")
    c.expect(strokes[-1][2] > CUTOFF_FPS, f"the stroke ended at {strokes[-1][2]} ft/s, below the cut-off")
    c.expect(not [a for a in log.accels(0x3070, strokes[-1][0] + 1) if a[1] > 0],
             "catapult writes after the stroke")
    gaps = intervals([t for t, _, _ in strokes])
    c.figure(f"stroke: {len(strokes)} writes of 700 ft/s^2 from {strokes[0][2]:.1f} to "
             f"{strokes[-1][2]:.1f} ft/s in {strokes[-1][0] - strokes[0][0]} ms; tick "
             f"median {statistics.median(gaps):.1f} ms (asked 5 ms)")
    return strokes


def hold_writes(c, log, start, end):
    """The launch watch's hold force in [start, end): each write is the hold factor (-50)
    times the speed the watch read just before."""
    holds = [x for x in log.exchanges if start <= x.t < end and x.written(0x3070) is not None]
    for x in holds:
        speed = speed_read_before(log, x.number)
        value = f64(x.written(0x3070))
        c.expect(speed is not None and speed > 0 and abs(value - (-50.0 * speed)) <= 1e-9 * abs(value),
                 f"hold {value} at {x.t} ms after a read of {speed}")
    return holds


def catapult(c, log, labels, ready):
    armed, disarmed = ("CATAPULT ARMED", 3), ("Catapult disarmed", 3)
    refused = lambda why: ("Catapult NOT armed -- " + why, 3)
    expect_messages(c, log, ready, [
        armed,
        armed, disarmed,
        armed, disarmed, refused("won't work with taildraggers"),
        armed, disarmed, refused("won't work with helicopters"),
        armed, disarmed, refused("too far from nearest known cables"),
        armed, ("HFast has been manually disabled", 8),
        ("Catapult not available - HFast has been manually disabled", 3), ("Hookfast reenabled", 5),
        refused("parking brake is not set"), refused("check landing gear and lever"),
        refused("slew mode"), refused("not stationary"), refused("aircraft not in a landed state"),
        armed, disarmed,
    ], extras=[("HFast has been manually disabled", 3)])  # the heartbeat's reminder
    expect_replies(c, log, [
        ("at 1000 press shift+F9", "CATAPULT ARMED"),
        ("at 11000 press shift+F9", "Catapult disarmed"),
        ("at 13000 set 0x0790 i32 1", "Catapult disarmed"),
        ("at 16000 set 0x0609 u8 3", "Catapult disarmed"),
        ("at 19000 set 0x0BC8 i16 0x7FFF", "Catapult disarmed"),
        ("at 33500 set 0x0BC8 i16 0", "Catapult disarmed"),
    ])

    # The hold: nothing while it stands still, a force against every roll at full throttle.
    full = log.command_time("at 2000 set 0x088C i16 16383")
    idle = log.command_time("at 4000 set 0x088C i16 0")
    c.expect(not log.writes(0x3070, ready, full), "writes while standing braked at idle")
    holds = hold_writes(c, log, full, idle)
    c.expect(len(holds) >= 20, f"only {len(holds)} hold writes in 2 s at full throttle")
    # Every watch tick that reads a roll with the brake set is answered by its hold, in the
    # exchange that follows. How far the aircraft creeps between holds depends on how often
    # the watch gets to run on the machine: a figure, not a check.
    ticks = [x for x in log.exchanges if full <= x.t < idle and x.reads_first(0x0BC8)]
    rolls = [x for x in ticks if i16(x.read(0x0BC8)) == 0x7FFF and f64(x.read(0x3090)) > 0]
    following = {x.line: next((y for y in log.exchanges if y.line > x.line), None) for x in rolls}
    unanswered = [x.t for x in rolls if following[x.line] is None or following[x.line].written(0x3070) is None]
    c.expect(rolls and not unanswered, f"watch ticks that read a roll and held nothing: {unanswered[:5]} ({len(rolls)} rolls)")
    creep = max(s["speed"] for s in log.samples(full, idle))
    c.figure(f"hold at full throttle: {len(holds)} writes in {idle - full} ms for {len(rolls)} rolls read, "
             f"the speed stayed at or below {creep:.2f} ft/s")

    # The throttle limit: released at 15565 nothing is written; 15566 launches.
    release = log.command_time("at 5000 set 0x0BC8 i16 0")
    launch = log.command_time("at 6000 set 0x088C i16 15566")
    c.expect(not log.writes(0x3070, release, launch), "a write with the throttle at 15565")
    rolling = speed_read_before(log, next(x.number for x in log.exchanges if x.t >= launch))
    c.expect(rolling is not None and rolling > 5, f"the aircraft did not roll off at 15565 ({rolling})")
    # The special sound off and the smoke on at the launch, before the first push.
    check_launch(c, log, launch, [(0x0B20, 0), (0x05D8, 1)])
    strokes = check_stroke(c, log, launch)
    if strokes:
        # The disarm at the cut-off undoes them (smoke off twice) without a message.
        end = strokes[-1][0]
        effects = [(t, off, i16(d)) for off in (0x05D8, 0x0B20) for t, d in log.writes(off, launch, end + 1000)]
        effects.sort()
        c.expect([(o, v) for _, o, v in effects] == [(0x0B20, 0), (0x05D8, 1), (0x05D8, 0), (0x05D8, 0), (0x0B20, 1)],
                 f"smoke and special sound: {[(hex(o), v) for _, o, v in effects]}")

    # The refused stroke: its first push is refused, and no push follows.
    refused_launch = log.command_time("at 33500 set 0x0BC8 i16 0")
    restored = log.command_time("at 35000 fault none")
    refusals = [x for x in log.exchanges if refused_launch <= x.t < restored and x.refused]
    c.expect(len(refusals) == 1, f"{len(refusals)} refused exchanges after the refused launch, expected 1")
    c.expect(not log.writes(0x3070, refused_launch), "a push after the refused stroke")
    rolled = max(s["speed"] for s in log.samples(refused_launch, restored))
    c.expect(rolled < CUTOFF_FPS / 2, f"after the refused stroke the aircraft reached {rolled} ft/s")
    c.figure(f"refused stroke: {len(refusals)} refused exchange, no push, the aircraft rolled to "
             f"{rolled:.1f} ft/s on its own thrust")
    expect_label(c, labels, "armed_label", "CATAPULT ARMED")
    expect_label(c, labels, "final_arm_label", "Catapult disarmed")
    expect_label(c, labels, "final_other", "Catapult sound played")


def catapult_auto(c, log, labels, ready):
    armed = ("CATAPULT ARMED", 3)
    # Armed by the check once a second whenever the aircraft stands ready; the disarm by hand
    # when the box is unchecked is the only one with a message.
    expect_messages(c, log, ready, [armed, armed, armed, ("Catapult disarmed", 3), armed])
    expect_replies(c, log, [("at 0 set 0x0BC8 i16 0x7FFF", "CATAPULT ARMED"),
                            ("at 7000 set 0x0BC8 i16 0x7FFF", "CATAPULT ARMED"),
                            ("at 500 set 0x0840 i16 0", "CATAPULT ARMED")])
    launch = log.command_time("at 500 set 0x0BC8 i16 0")
    c.expect(not log.writes(0x3070, ready, launch), "a hold force under automatic arming")
    full = log.command_time("at 2000 set 0x088C i16 16383")
    creep = max(s["speed"] for s in log.samples(full, full + 1000))
    c.expect(creep > 2, f"the aircraft did not creep at full throttle ({creep} ft/s)")
    c.figure(f"no hold under automatic arming: the braked aircraft crept to {creep:.2f} ft/s at full throttle")
    # Shift+F9 while automatic arming is on: its slot is not even read.
    f9 = log.command_time("at 4000 press shift+F9")
    slot = slot_of(log, 0x00010178)
    c.expect(slot and not [x for x in log.exchanges if f9 <= x.t < f9 + 1000 and x.read(slot)],
             "the F9 slot was read while automatic arming was on")
    crash = log.command_time("at 9000 crash")
    cleared = log.command_time("at 500 set 0x0840 i16 0")
    c.expect(not log.messages_between(crash, cleared), "a message at the crash")
    # The default options: no special sound handling and no smoke, so nothing comes between.
    check_launch(c, log, launch, [])
    check_stroke(c, log, launch)
    for name, value in [("auto_on", "111"), ("messages_box_on", "101"), ("toolbar_cat_on", "000"),
                        ("auto_off", "110"), ("messages_box_off", "111"), ("toolbar_cat_off", "010"),
                        ("armed_label", "CATAPULT ARMED"), ("crashed_label", "Catapult disarmed"),
                        ("unchecked_label", "Catapult disarmed"), ("final_arm_label", "Catapult disarmed")]:
        expect_label(c, labels, name, value)
