#!/usr/bin/python3
"""The real program read as a screen reader reads it: through the accessibility bus (AT-SPI).

Run under dbus-run-session: the program starts on a private Xvfb with the demo song and a tagged
tone; pyatspi walks its windows (main, mix windows, compact), checks that every control has a
name and a role, that values are told as text, and presses buttons through their accessibility
action. --walk FILE writes every control read (window, role, name, value) as a Markdown table.

usage: a11y_session.py PLAYER DEMO_SONG [--walk FILE]
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

# Imported once the session's accessibility bus is set up (see Session.start_display): the
# first look at the bus starts it.
pyatspi = None

# Every wait is bounded; a busy two-core machine gets generous bounds, never a fixed sleep.
WAIT = 30.0
POLL = 0.1

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, flush=True)
    return condition


def wait_for(what, probe, seconds=WAIT):
    """probe() until it gives something true; the last value, or None after the bound."""
    deadline = time.monotonic() + seconds
    while True:
        pump()
        try:
            value = probe()
        except (GLib.Error, RuntimeError, LookupError):
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            check(False, "timed out waiting for " + what)
            return None
        time.sleep(POLL)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def playerctl(*args):
    done = subprocess.run(["playerctl", "--player=zabuplayer", *args], capture_output=True,
                          text=True, timeout=20)
    return done.stdout.strip() if done.returncode == 0 else ""


# --- reading the tree -----------------------------------------------------------------------


def has(acc, state):
    return acc.getState().contains(state)


def value_of(acc):
    try:
        return acc.queryValue().currentValue
    except NotImplementedError:
        return None


def action_names(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def children(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child


def descendants(acc):
    for child in children(acc):
        yield child
        yield from descendants(child)


def is_control(acc):
    """What a user acts on or reads a value from."""
    if has(acc, pyatspi.STATE_FOCUSABLE):
        return True
    if value_of(acc) is not None:
        return True
    return bool([a for a in action_names(acc) if a != "SetFocus"])


def shown_controls(window):
    return [a for a in descendants(window) if has(a, pyatspi.STATE_SHOWING) and is_control(a)]


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    # Read everything afresh: a cached tree misses the program that registers after the first
    # look, and states and names that change between two looks.
    desktop.setCacheMask(pyatspi.cache.NONE)
    desktop.clearCache()
    for candidate in children(desktop):
        if candidate.name == "Zabu Player":
            return candidate
    return None


def top_windows():
    player = app()
    return list(children(player)) if player else []


def showing_window(predicate):
    for window in top_windows():
        if has(window, pyatspi.STATE_SHOWING) and predicate(window):
            return window
    return None


def find(root, role, name):
    for acc in descendants(root):
        if acc.getRole() == role and acc.name == name:
            return acc
    return None


def find_named(root, name):
    for acc in descendants(root):
        if acc.name == name and has(acc, pyatspi.STATE_SHOWING):
            return acc
    return None


def press(acc):
    """The accessibility action a screen reader's "activate" sends: Press."""
    if not check(acc, "nothing to press"):
        return False
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            return action.doAction(i)
    check(False, "%r offers no Press action (%s)" % (acc.name, action_names(acc)))
    return False


# --- the walk table -------------------------------------------------------------------------


walk_rows = []


def is_tree_element(acc):
    parent = acc.parent
    return acc.getRole() == pyatspi.ROLE_TABLE_CELL and parent and \
        parent.getRole() == pyatspi.ROLE_TREE


def state_words(acc):
    words = []
    if acc.getRole() == pyatspi.ROLE_CHECK_BOX or is_tree_element(acc):
        words.append("checked" if has(acc, pyatspi.STATE_CHECKED) else "not checked")
    if has(acc, pyatspi.STATE_FOCUSABLE):
        words.append("focusable")
    return ", ".join(words)


def record(window_label, window, beside=None):
    """The window, every control and every named text in it, as read now; with beside, only
    what the rows of that window label do not show already."""
    seen = {(r[1], r[2]) for r in walk_rows if r[0] == beside}
    if not beside:
        walk_rows.append((window_label, window.getRoleName(), window.name, window.description,
                          ""))
    for acc in descendants(window):
        if not has(acc, pyatspi.STATE_SHOWING):
            continue
        if not is_control(acc) and not acc.name:
            continue
        if (acc.getRoleName(), acc.name) in seen:
            continue
        value = value_of(acc)
        told = acc.description
        if value is not None:
            told = ("%s (value %g)" % (told, value)).strip()
        walk_rows.append((window_label, acc.getRoleName(), acc.name, told, state_words(acc)))


def write_walk(path):
    def cell(text):
        return str(text).replace("|", "\\|").replace("\n", " ")

    with open(path, "w", encoding="utf-8") as out:
        out.write("| Window | Role | Name | Value / description | States |\n")
        out.write("|---|---|---|---|---|\n")
        for row in walk_rows:
            out.write("| " + " | ".join(cell(c) for c in row) + " |\n")


def every_control_is_named(window_label, window):
    # Roles that say nothing of what a control is.
    vague = {pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_FILLER, pyatspi.ROLE_INVALID, pyatspi.ROLE_PANEL}
    controls = shown_controls(window)
    check(controls, "%s: no control read at all" % window_label)
    for acc in controls:
        role = acc.getRole()
        what = "%s: %s %r" % (window_label, acc.getRoleName(), acc.name)
        check(acc.name.strip(), what + " has no name")
        check(role not in vague, what + " has no role that says what it is")
    return controls


# --- the session ----------------------------------------------------------------------------


class Session:
    def __init__(self, player, song):
        self.dir = tempfile.mkdtemp(prefix="a11y-")
        self.xvfb = None
        self.player = None
        self.source_player = player
        self.song = song
        self.display = None
        self.runtime = None

    def start_display(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x840x24", "-nolisten",
             "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        # The bus launcher keeps its socket in the runtime folder, else at one path under HOME
        # that every other session on the machine shares (and takes over). A folder of this
        # session's own, given to the launcher before anything starts it.
        self.runtime = os.path.join(self.dir, "runtime")
        os.mkdir(self.runtime, 0o700)
        subprocess.run(["dbus-update-activation-environment", "XDG_RUNTIME_DIR=" + self.runtime,
                        "DISPLAY=" + self.display], check=True, timeout=20)

    def start_player(self):
        tone = os.path.join(self.dir, "morning.ogg")
        subprocess.run(["sox", "-n", "--comment", "", "--add-comment", "TITLE=Morning",
                        "--add-comment", "ARTIST=Sine Trio", "-r", "44100", "-c", "2", tone,
                        "synth", "3", "sine", "440"], check=True, timeout=60)
        # A copy of the program keeps its playlist file (written beside it) out of the build.
        os.makedirs(os.path.join(self.dir, "bin"))
        program = os.path.join(self.dir, "bin", "zabu-player")
        shutil.copy(self.source_player, program)
        home = os.path.join(self.dir, "home")
        env = dict(os.environ)
        env.update({
            "DISPLAY": self.display,
            "XDG_RUNTIME_DIR": self.runtime,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "HOME": home,
            "XDG_CONFIG_HOME": home + "/config",
            "XDG_DATA_HOME": home + "/data",
            "XDG_CACHE_HOME": home + "/cache",
        })
        # No sound card needed; the fake sink keeps Phonon in real time.
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env.setdefault("PHONON_BACKEND", "phonon_gstreamer")
        env.setdefault("PHONON_GST_AUDIOSINK", "fake")
        # The demo song first: forty seconds, more than the whole walk takes.
        self.player = subprocess.Popen([program, self.song, tone], env=env)

    def stop(self):
        code = None
        if self.player and self.player.poll() is None:
            self.player.send_signal(signal.SIGTERM)
            try:
                code = self.player.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.player.kill()
                self.player.wait()
        elif self.player:
            code = self.player.returncode
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait(timeout=30)
        shutil.rmtree(self.dir, ignore_errors=True)
        return code


def holds(window, role):
    return any(a.getRole() == role for a in descendants(window))


# The main and the compact window are both frames titled after the song: only the main one
# holds the playlist, only the mix windows hold level meters.
def main_window():
    return showing_window(lambda w: w.getRole() == pyatspi.ROLE_FRAME and
                          holds(w, pyatspi.ROLE_TABLE))


def compact_window():
    return showing_window(lambda w: w.getRole() == pyatspi.ROLE_FRAME and
                          not holds(w, pyatspi.ROLE_TABLE) and
                          not holds(w, pyatspi.ROLE_PROGRESS_BAR))


def mix_window(first_strip):
    return showing_window(lambda w: find(w, pyatspi.ROLE_SLIDER, first_strip) is not None)


def check_main_window(window):
    record("main", window)
    every_control_is_named("main", window)

    # Buttons: the command they run, read from their tooltip or their action.
    for role, name in [(pyatspi.ROLE_CHECK_BOX, "Play"), (pyatspi.ROLE_PUSH_BUTTON, "Stop"),
                       (pyatspi.ROLE_PUSH_BUTTON, "Main menu"),
                       (pyatspi.ROLE_CHECK_BOX, "Pause"), (pyatspi.ROLE_PUSH_BUTTON, "Play file"),
                       (pyatspi.ROLE_CHECK_BOX, "Show the playlist")]:
        check(find(window, role, name), "main: no %s named %r" % (pyatspi.Role(role), name))

    volume = find(window, pyatspi.ROLE_SLIDER, "Volume")
    if check(volume, "main: no slider named Volume"):
        check(volume.description == "%d %%" % round(value_of(volume)),
              "main: the volume reads %r at %g" % (volume.description, value_of(volume)))
        # Set as a screen reader sets it: the text follows, and so does what the player plays.
        volume.queryValue().currentValue = 30
        wait_for("the volume to read 30 %", lambda: volume.description == "30 %")
        wait_for("MPRIS to give the volume 0.3",
                 lambda: abs(float(playerctl("volume") or "-1") - 0.3) < 0.011)

    position = find(window, pyatspi.ROLE_SLIDER, "Position")
    if check(position, "main: no slider named Position"):
        check(re.fullmatch(r"\d+:\d\d of 0:40", position.description),
              "main: the position reads %r" % position.description)

    title = find(window, pyatspi.ROLE_LABEL, "The Zabu Demo Band - Glass Harbour - 2024")
    check(title, "main: the title line is not read")

    tree = find(window, pyatspi.ROLE_TREE, "Tracks")
    if check(tree, "main: no tree named Tracks"):
        cells = {c.name: c for c in descendants(tree) if c.getRole() == pyatspi.ROLE_TABLE_CELL}
        for name in ["Rhythm", "Kick", "Hi-hat", "Bass", "Harmony", "Pad", "Lead"]:
            cell = cells.get(name)
            if check(cell, "tree: no element %r (%s)" % (name, sorted(cells))):
                check(has(cell, pyatspi.STATE_CHECKED), "tree: %r is not read as checked" % name)
                check(cell.description.startswith("Level: "),
                      "tree: %r tells no level (%r)" % (name, cell.description))
        check(cells.get("Hi-hat") and cells["Hi-hat"].description == "Level: -4.0 dB",
              "tree: Hi-hat's level reads %r" % (cells.get("Hi-hat") and
                                                 cells["Hi-hat"].description))


def check_playlist(window):
    shown = find(window, pyatspi.ROLE_CHECK_BOX, "Show the playlist")
    press(shown)
    table = wait_for("the playlist to show",
                     lambda: [t for t in descendants(window) if t.getRole() == pyatspi.ROLE_TABLE
                              and t.name == "Playlist" and has(t, pyatspi.STATE_SHOWING)])
    if not table:
        return
    record("main, playlist shown", window, beside="main")
    every_control_is_named("main, playlist shown", window)
    rows = [c.name for c in descendants(table[0]) if c.getRole() == pyatspi.ROLE_TABLE_CELL]
    for row in ["Glass Harbour, The Zabu Demo Band, 0:40", "Morning, Sine Trio, 0:03"]:
        check(row in rows, "playlist: no row read as %r (%s)" % (row, rows))
    press(find(window, pyatspi.ROLE_CHECK_BOX, "Show the tracks"))
    wait_for("the track tree to show again",
             lambda: has(find(window, pyatspi.ROLE_TREE, "Tracks"), pyatspi.STATE_SHOWING))


def check_strips(label, window, strips):
    record(label, window)
    check(window.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW),
          "%s is read as a %s, not as a window" % (label, window.getRoleName()))
    every_control_is_named(label, window)
    for name, level in strips.items():
        slider = find(window, pyatspi.ROLE_SLIDER, name)
        if check(slider, "%s: no slider named %r" % (label, name)):
            check(slider.description == level,
                  "%s: %r reads %r, not %r" % (label, name, slider.description, level))
        meter = find(window, pyatspi.ROLE_PROGRESS_BAR, name + " level")
        if check(meter, "%s: no meter named %r" % (label, name + " level")):
            check(re.fullmatch(r"(\u2212?\d+ dB|silent)", meter.description),
                  "%s: %r level reads %r" % (label, name, meter.description))
        for switch in ("Mute " + name, "Solo " + name):
            button = find(window, pyatspi.ROLE_CHECK_BOX, switch)
            if check(button, "%s: no switch named %r" % (label, switch)):
                check(not has(button, pyatspi.STATE_CHECKED), "%s: %r starts on" % (label, switch))


def check_solo(main, group):
    """Solo Kick pressed as a screen reader presses it reads pressed, and the tree's Hi-hat
    reads unchecked; pressed again, both come back."""
    solo = find(group, pyatspi.ROLE_CHECK_BOX, "Solo Kick")
    tree = find(main, pyatspi.ROLE_TREE, "Tracks")
    if not check(solo and tree, "Rhythm mix window: no Solo Kick, or no track tree"):
        return

    def hihat_on():
        cells = [c for c in descendants(tree)
                 if c.getRole() == pyatspi.ROLE_TABLE_CELL and c.name == "Hi-hat"]
        return bool(cells) and has(cells[0], pyatspi.STATE_CHECKED)

    for soloed in (True, False):
        press(solo)
        wait_for("Solo Kick %s" % ("on, Hi-hat off" if soloed else "off, Hi-hat on"),
                 lambda: has(solo, pyatspi.STATE_CHECKED) == soloed and hihat_on() != soloed)


def check_mix_windows(window):
    press(find(window, pyatspi.ROLE_CHECK_BOX, "Open Mix-Volume Controls"))
    top = wait_for("the mix window", lambda: mix_window("Rhythm"))
    if not top:
        return
    check_strips("mix window", top, {"Rhythm": "0 dB", "Harmony": "0 dB"})
    group_button = find(top, pyatspi.ROLE_CHECK_BOX, "Open the Rhythm mix window")
    if not check(group_button, "mix window: no button opens Rhythm's window"):
        return
    press(group_button)
    group = wait_for("Rhythm's mix window", lambda: mix_window("Kick"))
    if group:
        check_strips("Rhythm mix window", group,
                     {"Kick": "0 dB", "Hi-hat": "\u22124 dB", "Bass": "0 dB"})
        check_solo(window, group)


def check_compact(window):
    press(find(window, pyatspi.ROLE_PUSH_BUTTON, "Switch to Compact Mode"))
    compact = wait_for("the compact window", compact_window)
    if not compact:
        return
    record("compact", compact)
    every_control_is_named("compact", compact)
    for role, name in [(pyatspi.ROLE_CHECK_BOX, "Play"), (pyatspi.ROLE_PUSH_BUTTON, "Stop"),
                       (pyatspi.ROLE_PUSH_BUTTON, "Quit Zabu Player"),
                       (pyatspi.ROLE_PUSH_BUTTON, "Reduce the window")]:
        check(find(compact, role, name), "compact: no %s named %r" % (pyatspi.Role(role), name))
    position = find(compact, pyatspi.ROLE_SLIDER, "Position")
    if check(position, "compact: no slider named Position"):
        check(re.fullmatch(r"\d+:\d\d of 0:40", position.description),
              "compact: the position reads %r" % position.description)
    press(find(compact, pyatspi.ROLE_PUSH_BUTTON, "Switch to Full Mode"))
    wait_for("the main window again", main_window)


def pressing_plays(window):
    stop = find(window, pyatspi.ROLE_PUSH_BUTTON, "Stop")
    play = find(window, pyatspi.ROLE_CHECK_BOX, "Play")
    press(stop)
    wait_for("the Stop button to stop", lambda: playerctl("status") == "Stopped")
    check(not has(play, pyatspi.STATE_CHECKED), "Play is read as checked while stopped")
    press(play)
    wait_for("the Play button to play", lambda: playerctl("status") == "Playing")
    wait_for("Play to be read as checked", lambda: has(play, pyatspi.STATE_CHECKED))


def title_changes_are_announced(window):
    old = "The Zabu Demo Band - Glass Harbour - 2024"
    title = find(window, pyatspi.ROLE_LABEL, old)
    if not check(title, "main: the title line is not read"):
        return
    heard = []

    def on_name(event):
        if event.source.getRole() == pyatspi.ROLE_LABEL:
            heard.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    press(find(window, pyatspi.ROLE_PUSH_BUTTON, "Next"))
    # The next file's title, read from the title line, was announced as it came.
    wait_for("the new title to be announced",
             lambda: title.name != old and title.name in heard)
    pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("player")
    parser.add_argument("song")
    parser.add_argument("--walk")
    args = parser.parse_args()

    global pyatspi
    session = Session(args.player, args.song)
    try:
        session.start_display()
        session.start_player()
        # Qt's bridge joins an accessibility bus that starts after it; one that is there before
        # it starts is missed when its address is not on the display (Qt 5.15 without a desktop
        # session). The bus starts at the first look: look once the program is on the session
        # bus, which it joins after its bridge is made.
        if not wait_for("the player on the session bus", lambda: playerctl("status")):
            return 1
        import pyatspi
        window = wait_for("the main window on the accessibility bus", main_window, 60)
        if window and wait_for("the demo song to play", lambda: playerctl("status") == "Playing"):
            check_main_window(window)
            check_playlist(window)
            check_mix_windows(window)
            check_compact(window)
            pressing_plays(window)
            title_changes_are_announced(window)
    finally:
        code = session.stop()
    check(code == 0, "the player ended with %r" % code)
    if args.walk:
        write_walk(args.walk)
        print("walk written to " + args.walk)
    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
