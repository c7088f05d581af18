#!/usr/bin/env bash
# A session as a blind user has it, with the screen reader Orca in its default settings, on a
# list of five records: the question scheme, four questions asked each way there is (Beginnen,
# Enter after a verdict, Beginnen after "Lösen" and after "OK"), each heard; a right and a wrong
# answer, word and character review in the answer box with the program staying idle, the
# solution, the details from the keyboard and the summary; then an edit (the record named,
# paged, a field changed and saved, each heard), a new record with each hint heard, and a
# delete with the record named; and one more round as a blind user goes back to what was said:
# the window's title, a wrong answer found again by flat review, the first word after Home, the
# about window by F1, a continent chosen after its hint, the form that stays open on Escape, a
# record found by its letters. What Orca says is read from its debug output,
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

need orca
pgrep -x orca >/dev/null && fail "another Orca is running; Orca runs only once per user"
# The desktop with its session bus and, on it, the one accessibility bus that Orca, the program
# and the test's lookups all use.
begin_test "$@" e2e_orca.llf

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
# Flat review's lines end with a list of voices, the others with one.
said() { grep -a 'SPEECH OUTPUT' "$ORCA_LOG" | grep -av "' {" | sed -E "s/^.*SPEECH OUTPUT: '//; s/'\[?\{.*$//" || true; }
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
# The control with the keyboard focus, as the accessibility bus tells it: its name, role and
# place, separated by tabs.
focus_now() { "$E2E_DIR/control.py" "$APP_PID" --focus 2>>"$WORK/control.log"; }
# Whether the focus has left the control given (as focus_now told it); FOCUS is where it is.
focus_moved() { FOCUS=$(focus_now) && [[ "$FOCUS" != "$1" ]]; }
# Whether Orca has named the control, in a line of its own since listen.
named() {
    said | tail -n +$((heard + 1)) | awk -v name="$1" 'index($0, name) == 1 { n = 1 } END { exit !n }'
}
# Tabs on (or back, with shift+Tab as third argument) until Orca names the control, at most
# the given number of times. Each key waits until the focus has moved and Orca has named the
# control it came to: what Orca says late to an earlier step, such as the window it heard
# become active, does not count for this one.
tab_to() {
    FOCUS=$(focus_now) || FOCUS=
    for _ in $(seq "${2:-60}"); do
        local before=$FOCUS
        listen
        xdotool key "${3:-Tab}"
        wait_until 30 focus_moved "$before" || fail "${3:-Tab} did not move the focus from ${before%%$'\t'*}"
        wait_until 30 named "${FOCUS%%$'\t'*}" ||
            fail "Orca did not name ${FOCUS%%$'\t'*}, where ${3:-Tab} went; it said: $(said | tail -n +$((heard + 1)) | tr '\n' '|')"
        said | tail -n +$((heard + 1)) | grep -aE -- "$1" >/dev/null && return 0
    done
    fail "${3:-Tab} never reached: $1"
}

# Waits until Orca has said nothing new for half a second, at most ten seconds: keys pressed
# while it still echoes typing may reach it after the program has acted on them, and a caret
# moved without a key that Orca knows of is not read out.
quiet() {
    local lines=-1
    for _ in $(seq 20); do
        (($(wc -l <"$ORCA_LOG") == lines)) && return 0
        lines=$(wc -l <"$ORCA_LOG")
        sleep 0.5
    done
}
# Asks the program, over the accessibility bus as a screen reader does, for the character, word,
# sentence and line at, before and after every offset of the focused text box, the end of its
# text included, each answer within five seconds; the line is the whole text, and so is
# the text read at the end of it.
ask_every_offset() {
    EXPECTED="$1" E2E_DIR="$E2E_DIR" APP_PID="$APP_PID" timeout 120 /usr/bin/python3 - <<'PY' || fail "the text box did not answer every offset"
import os, sys, pyatspi
from gi.repository import Atspi
Atspi.set_timeout(5000, 5000)
expected = os.environ["EXPECTED"]
sys.path.insert(0, os.environ["E2E_DIR"])
import control
box = next(box for _, box in control.controls(int(os.environ["APP_PID"]), "*", "text")
           if control.focused(box))
text = box.queryText()
n = text.characterCount
assert text.getText(0, -1) == expected, text.getText(0, -1)
for boundary in (pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
                 pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
                 pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START,
                 pyatspi.TEXT_BOUNDARY_LINE_END):
    for offset in range(0, n + 1):
        for ask in (text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset):
            piece, start, end = ask(offset, boundary)
            assert piece == expected[start:end], (ask.__name__, boundary, offset, piece, start, end)
        if boundary == pyatspi.TEXT_BOUNDARY_LINE_START and offset >= n - 1:
            assert text.getTextAtOffset(offset, boundary)[0] == expected, offset
print("asked", n + 1, "offsets")
PY
}
# Clicks a button of the main window, found by its name: a mode's button is many Tab stops away,
# and going there would take longer than the rest of the test.
click() {
    listen
    click_control "$MAIN" "$1"
}
# A question as Orca says it: as news, or as the answer box that the focus comes to.
QUESTION='^Hauptstadt .* ist:( Text\.)?$'
# The country of the question Orca last announced since listen.
asked() {
    said | tail -n +$((heard + 1)) | grep -aE "$QUESTION" | tail -n 1 |
        sed -E 's/^Hauptstadt (.*) ist:( Text\.)?$/\1/'
}
# The question is heard once since listen, wherever it came from.
asked_once() {
    quiet
    local n
    n=$(said | tail -n +$((heard + 1)) | grep -acE "$QUESTION" || true)
    ((n == 1)) || fail "the question was heard $n times: $(said | tail -n +$((heard + 1)) | tr '\n' '|')"
}
# Presses a key with Orca's modifier (Insert, in the desktop layout).
orca_key() {
    xdotool keydown Insert
    sleep 0.1
    xdotool key "$1"
    sleep 0.1
    xdotool keyup Insert
}
declare -A capital=([Frankreich]=Paris [Mali]=Bamako [Malta]=Valletta [Peru]=Lima [Polen]=Warschau)
# Processor time the program has used, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$APP_PID/stat"; }
# The program does nothing for a second: it uses less than a tenth of it.
stays_idle() {
    local before
    before=$(cpu_ticks)
    sleep 1
    (($(cpu_ticks) - before < $(getconf CLK_TCK) / 10)) || fail "the program keeps the processor busy after $1"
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

# Every question is heard when it appears, however it is asked: first "Beginnen".
press Return "$QUESTION"
first=$(asked)
asked_once
[[ -n "${capital[$first]:-}" ]] || fail "no question heard"
listen
xdotool type --delay 40 "${capital[$first]^^}"
press Return "^Richtig\.$"
# Enter after the verdict asks the next question.
press Return "$QUESTION"
second=$(asked)
listen
xdotool type --delay 40 "Bosnien und Herzegowina"
quiet
# Word and character review: every piece of text a screen reader asks for, at every offset and
# the end, is answered at once, and the program stays idle.
ask_every_offset "Bosnien und Herzegowina"
# The keys themselves, with Orca reading: whether Orca hears a key before the caret moves
# depends on how busy the machine is, so what it says is not checked, only that nothing hangs.
for key in ctrl+Left ctrl+Left ctrl+Right ctrl+Right ctrl+Right Left Right Home ctrl+Right End; do
    xdotool key "$key"
    sleep 0.2
done
quiet
stays_idle "the review keys"
press Return "^Falsch\. ${capital[$second]}\.$"
shot wrong
tab_to "^Lösen Druckknopf" 3
press space "^${capital[$second]} ist Hauptstadt von $second\.$"
expect_said "^Beginnen Druckknopf"
# "Beginnen" after "Lösen".
press Return "$QUESTION"
third=$(asked)
listen
xdotool type --delay 40 "Lyon"
click OK
expect_said "^Falsch\. ${capital[$third]}\.$"
expect_said "^Beginnen Druckknopf"
# "Beginnen" after "OK".
press Return "$QUESTION"
fourth=$(asked)
tab_to "^Lösen Druckknopf" 3
press space "^${capital[$fourth]} ist Hauptstadt von $fourth\.$"

# The details: opened from the keyboard, they keep the focus in the quiz; F6 goes there.
tab_to "^mehr Infos Druckknopf" 6 shift+Tab
expect_said "F6 wechselt hin und zurück, Escape schließt es"
press space "^Beginnen Druckknopf"
expect_said "^Länderinfos zu $fourth, F6\.$"
infos=$(wait_window "$fourth" 10) || fail "no details window"
press F6 "^Hauptstadt: ${capital[$fourth]}"
# The title key names the window; flat review reads each caption once, with its value.
listen
orca_key KP_Enter
expect_said "^$fourth$"
press KP_Up "^Hauptstadt: ${capital[$fourth]}( |$)"
never_said "Hauptstadt: Hauptstadt:"
shot details
tab_to "^Größe \(km²\): [0-9]" 1
tab_to "^= " 1
tab_to "^Bevölkerung \(20[0-9]+\): [0-9]" 1
tab_to "^Amtssprache: " 8
press Escape "^Beginnen Druckknopf"
window_gone "$fourth" || fail "Escape did not close the details"

# The summary, with German buttons in an English locale.
tab_to "^Ergebnis Druckknopf" 12 shift+Tab
press space "^Insgesamt wurden 4 Fragen gestellt\."
expect_said "^Nein Druckknopf"
shot summary
xdotool key Tab
expect_said "^Ja Druckknopf"
never_said "Yes|No\b"
press Escape "^Ergebnis Druckknopf"

# One more round. The title key names the main window.
listen
orca_key KP_Enter
expect_said "^Quarvel$"
tab_to "^Beginnen Druckknopf" 20
press Return "$QUESTION"
fifth=$(asked)
asked_once
listen
xdotool type --delay 40 "Bosnien und Herzegowina"
quiet
# The first word jump from Home names the word passed over.
xdotool key Home
quiet
# Ctrl held a moment around the key, so that Orca sees it with the key however busy it is.
listen
xdotool keydown Control_L
sleep 0.2
xdotool key Right
sleep 0.2
xdotool keyup Control_L
expect_said "^Bosnien$"
press Return "^Falsch\. ${capital[$fifth]}\.$"
# Flat review finds the verdict and the right answer again, line by line from the answer box.
press KP_Up "^Bosnien und Herzegowina$"
never_said "^leer$"
found=
for _ in $(seq 6); do
    listen
    xdotool key KP_Page_Up
    quiet
    if said | tail -n +$((heard + 1)) | grep -aqE "^${capital[$fifth]}$"; then
        found=1
        break
    fi
done
[[ -n "$found" ]] || fail "flat review did not find the right answer ${capital[$fifth]}"
for _ in $(seq 12); do
    listen
    xdotool key KP_Home
    quiet
    said | tail -n +$((heard + 1)) | grep -aqE "(^| )Falsch( |$)" && found=2 && break
done
[[ "$found" == 2 ]] || fail "flat review did not find the verdict"
# F1 opens the about window, which is heard; Escape closes it.
press F1 "^Über Quarvel: Quarvel, Version [0-9.]+, © [0-9]+ Quarvel\.$"
press Escape "^Quarvel Rahmen\.$"

# An edit: the record is named, paging names the next one, a changed field is saved and heard.
click Bearbeiten
expect_said "^Datensatz [0-9] von 5: "
expect_said "^Datensatz [0-9] von 5: .*Rollbalken"
# The edit opens on the record of the last question, which the program drew at random. Home
# names the first record only when it moves the bar there: on the first record, End goes first.
if said | tail -n +$((heard + 1)) | grep -a "^Datensatz 1 von 5: " >/dev/null; then
    press End "^Datensatz 5 von 5: Peru\.$"
fi
press Home "^Datensatz 1 von 5: Mali\.$"
press Right "^Datensatz 2 von 5: Frankreich\.$"
press End "^Datensatz 5 von 5: Peru\.$"
press Left "^Datensatz 4 von 5: Polen\.$"
press Right "^Datensatz 5 von 5: Peru\.$"
press Left "^Datensatz 4 von 5: Polen\.$"
# Letters find a record by its country, each after a pause a search of its own.
sleep 1
press m "^Datensatz 1 von 5: Mali\.$"
sleep 1
press p "^Datensatz 4 von 5: Polen\.$"
# The boxes are read whole, and once.
press Tab "^Staat Text\.$"
expect_said "^Polen\.$"
never_said "ausgewählt"
press Tab "^Hauptstadt Text\.$"
expect_said "^Warschau\.$"
never_said "ausgewählt"
xdotool key ctrl+a
xdotool type --delay 40 "Warszawa"
quiet
ask_every_offset "Warszawa"
stays_idle "word review in the capital's box"
press Tab "^Übernehmen Druckknopf"
press space "^Datensatz 'Polen' gespeichert\. Datensatz 4 von 5: Polen\.$"
# The details form: its boxes are read whole, the last digit included, and once.
press F6 "^Größe \(km²\) Text\.$"
expect_said "^312[.,]679\.$"
press Tab "^Bevölkerungszahl Text\.$"
expect_said "^36[.,]620[.,]970\.$"
press Tab "^Jahr der Bevölkerungszahl Text\.$"
expect_said "^2024\.$"
never_said "ausgewählt"
press F6 "^Übernehmen Druckknopf"
press Tab "^Abschließen Druckknopf"
press space "^Bearbeiten abgeschlossen, die Liste ist gespeichert\."
expect_said "^Beginnen Druckknopf"

# A new record: its empty boxes are heard on the first visit, and each hint with its box.
click Neueingabe
expect_said "^Staat Text"
press Tab "^Hauptstadt Text"
press Tab "^Speichern Druckknopf"
press space "^Nicht gespeichert: Sie müssen einen Kontinent wählen! Sie müssen den Staat eingeben! Sie müssen die Hauptstadt eingeben!"
press shift+Tab "^Hauptstadt Text"
expect_said "Sie müssen die Hauptstadt eingeben!"
press shift+Tab "^Staat Text"
expect_said "Sie müssen den Staat eingeben!"
# The continent group carries its hint until a continent is chosen.
tab_to "^Afrika" 12 shift+Tab
expect_said "Sie müssen einen Kontinent wählen!"
press Down "^Asien\.$"
quiet
never_said "Sie müssen einen Kontinent wählen!"
press Down "^Australien und Ozeanien\.$"
quiet
never_said "Sie müssen einen Kontinent wählen!"
# Escape in the form, which stays open, says how it closes.
press F6 "^Größe \(km²\) Text"
press Escape "^Das Formular bleibt offen; es schließt mit 'Speichern' oder 'Abbrechen' im Hauptfenster, F6 wechselt dorthin\.$"
press F6 "^Australien und Ozeanien\.$"
tab_to "^Abbrechen Druckknopf" 12
press space "^Neueingabe abgebrochen, nichts gespeichert\."
expect_said "^Beginnen Druckknopf"

# A delete: the record is named on the bar and in the question, and its end is heard.
click Löschen
expect_said "^Möchten Sie den folgenden Datensatz wirklich löschen\? Datensatz [0-9] von 5: "
press End "^Datensatz 5 von 5: Peru\.$"
press Home "^Datensatz 1 von 5: Mali\.$"
press shift+Tab "^Löschen Druckknopf"
press space "Möchten Sie den Datensatz 'Mali' wirklich löschen\?"
press Return "^Datensatz 'Mali' gelöscht\. Datensatz 1 von 4: Frankreich\.$"
tab_to "^Abbrechen Druckknopf" 3 shift+Tab
press space "^Löschen beendet\."

close_program
list=$(iconv -f windows-1252 -t utf-8 "$DOCUMENTS/MyListe.llf" | tr '\r' '\n')
grep -q $'^EU\tPolen\tWarszawa\t' <<<"$list" || fail "the edit was not saved"
! grep -q $'\tMali\t' <<<"$list" || fail "the delete was not saved"
[[ $(grep -c . <<<"$list") -eq 4 ]] || fail "the list does not hold four records"
echo "1 passed, 0 failed"
