#!/usr/bin/env bash
# A round of the quiz as a blind user plays it, with the screen reader Orca in its default
# settings: the question scheme, a question, a right and a wrong answer, the solution, the
# details from the keyboard, and the summary. What Orca says is read from its debug output,
# where every utterance stands as a "SPEECH OUTPUT" line; no sound is needed. The program
# runs in an English locale: its texts, Qt's buttons included, are German all the same.
#   orca.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR

# Orca runs only once per user and looks for others by process name; in a process namespace of
# its own it sees none but its own, and everything the test starts ends with it.
if [[ -z "${QUARVEL_ORCA_NS:-}" ]] && [[ $(id -u) -eq 0 ]] &&
    unshare --pid --fork --kill-child --mount-proc true 2>/dev/null; then
    QUARVEL_ORCA_NS=1 exec unshare --pid --fork --kill-child --mount-proc "$0" "$@"
fi

source "$(dirname "$0")/lib.sh"

# The desktop's session brings the accessibility bus that screen readers use.
begin_test "$@" e2e_orca.llf
need orca
pgrep -x orca >/dev/null && fail "another Orca is running; Orca runs only once per user"

ORCA_LOG="$WORK/orca.out"
: >"$ORCA_LOG"
# Orca writes its debug output in blocks; the one file of its own that it loads at start lets
# every line out at once, so that the test hears each utterance as it is made. Nothing else of
# Orca's settings changes.
mkdir -p "$WORK/orca-settings"
cat >"$WORK/orca-settings/orca-customizations.py" <<'PY'
import orca.debug as debug

_println = debug.println


def println(*args, **kwargs):
    _println(*args, **kwargs)
    if debug.debugFile:
        debug.debugFile.flush()


debug.println = println
PY
LANGUAGE=de orca --debug-file="$ORCA_LOG" --user-prefs="$WORK/orca-settings" >"$WORK/orca.log" 2>&1 &
ORCA_PID=$!
stop_with_desktop "$ORCA_PID"

# What Orca has said, one utterance a line, without its echo of the keys typed.
said() { grep -a 'SPEECH OUTPUT' "$ORCA_LOG" | grep -av "' {" | sed "s/^.*SPEECH OUTPUT: '//; s/'{.*$//" || true; }
heard=0
# From here on, only what Orca says next counts.
listen() { heard=$(said | wc -l); }
# Waits until Orca has said a line that matches (grep -E) since listen, up to 30 seconds.
expect_said() {
    for _ in $(seq 600); do
        said | tail -n +$((heard + 1)) | grep -qE -- "$1" && return 0
        kill -0 "$ORCA_PID" 2>/dev/null || fail "Orca has ended (see $WORK/orca.log)"
        sleep 0.05
    done
    echo "Orca said since the last step:" >&2
    said | tail -n +$((heard + 1)) >&2
    fail "Orca did not say: $1"
}
never_said() {
    ! said | tail -n +$((heard + 1)) | grep -qE -- "$1" || fail "Orca said: $(said | grep -E -- "$1" | tail -n 1)"
}
# Presses a key and waits for what Orca says to it.
press() {
    listen
    xdotool key "$1"
    expect_said "$2"
}
# Whether Orca has said something since listen and finished the event it said it for: all it
# says to one event stands between the event's opening and closing lines.
finished_saying() {
    (($(said | wc -l) > heard)) || return 1
    awk 'index($0, "SPEECH OUTPUT") && !index($0, "\047 {") { said = NR }
        index($0, "^^^^^ PROCESS ") == 1 { done = NR } END { exit !(done > said) }' "$ORCA_LOG"
}
# Tabs on (or back, with shift+Tab as third argument) until Orca names the control, at most
# the given number of times.
tab_to() {
    for _ in $(seq "${2:-60}"); do
        listen
        xdotool key "${3:-Tab}"
        wait_until 30 finished_saying || fail "Orca said nothing to ${3:-Tab} (see $ORCA_LOG)"
        said | tail -n +$((heard + 1)) | grep -qE -- "$1" && return 0
    done
    fail "${3:-Tab} never reached: $1"
}

listen
expect_said "." # Orca is up once it speaks
start_program LANG=en_US.UTF-8 LANGUAGE=en
take_main_window 30
expect_said "^Beginnen Druckknopf"

# The question scheme: option buttons, which the arrows select.
tab_to "^Hauptstadt abfragen" 10
expect_said "ausgewählt Radioknopf"
never_said "Kontrollkästchen"
press Down "^Land abfragen"
expect_said "ausgewählt Radioknopf"
press Up "^Hauptstadt abfragen"
tab_to "^Beginnen Druckknopf" 10 shift+Tab

press Return "^Hauptstadt Frankreich ist: Text"
listen
xdotool type --delay 40 "PARIS"
press Return "^Benachrichtigung Richtig\.$"
# Enter asks the next question: the same one, said again.
press Return "^Benachrichtigung Hauptstadt Frankreich ist:$"
listen
xdotool type --delay 40 "Lyon"
press Return "^Benachrichtigung Falsch\. Paris\.$"
shot wrong
tab_to "^Lösen Druckknopf" 3
press space "^Benachrichtigung Paris ist Hauptstadt von Frankreich\.$"
expect_said "^Beginnen Druckknopf"

# The details: opened from the keyboard, they keep the focus in the quiz; F6 goes there.
tab_to "^mehr Infos Druckknopf" 3 shift+Tab
expect_said "F6 wechselt hin und zurück, Escape schließt es"
press space "^Beginnen Druckknopf"
infos=$(wait_window "Frankreich" 10) || fail "no details window"
press F6 "^Hauptstadt: Paris"
shot details
tab_to "^Größe \(km²\): 643" 1
tab_to "^= " 1
tab_to "^Bevölkerung \(2024\): 68" 1
tab_to "^Amtssprache: Französisch" 8
press Escape "^Beginnen Druckknopf"
window_gone "Frankreich" || fail "Escape did not close the details"

# The summary, with German buttons in an English locale.
tab_to "^Ergebnis Druckknopf" 3 shift+Tab
press space "^Insgesamt wurden 2 Fragen gestellt\."
expect_said "^Nein Druckknopf"
shot summary
xdotool key Tab
expect_said "^Ja Druckknopf"
never_said "Yes|No\b"
press Escape "^Ergebnis Druckknopf"

close_program
cmp "$DOCUMENTS/MyListe.llf" "$FIXTURES/e2e_orca.llf" || fail "the list changed"
echo "1 passed, 0 failed"
