#!/usr/bin/env bash
# Ends the real program the ways the system does: SIGTERM at logout or shutdown, SIGHUP when its
# terminal closes, SIGINT from Ctrl+C, each once in the quiz and once while a message box waits
# for an answer. Nobody is there to answer a question then: the program ends within a few
# seconds, shows nothing more, and writes nothing, as every change of the session is saved
# already. The user's list was written by a Linux editor (LF line ends), which any save would
# have written anew with CR; no file stays beside it.
#   signals.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"

begin_test "$@" e2e_liste.llf
passed=0
for signal in TERM HUP INT; do
    for moment in quiz question; do
        rm -rf "$DOCUMENTS"
        mkdir -p "$DOCUMENTS"
        tr '\r' '\n' <"$FIXTURES/e2e_liste.llf" | sed '/^$/d' >"$DOCUMENTS/MyListe.llf"
        cp "$DOCUMENTS/MyListe.llf" "$WORK/before.llf"
        start_program
        take_main_window
        wait_until 10 window_gone "Über Quarvel" || fail "the splash stayed"
        if [[ $moment == question ]]; then
            click_control "$MAIN" "Ergebnis"
            wait_window "Ergebnis" 10 >/dev/null || fail "SIG$signal: no message box"
        fi
        kill -s "$signal" "$APP_PID"
        wait_exit "$APP_PID" 5 || fail "SIG$signal ($moment): the program ended with an error"
        APP_PID=
        cmp "$DOCUMENTS/MyListe.llf" "$WORK/before.llf" \
            || fail "SIG$signal ($moment): MyListe.llf was written"
        [[ -z "$(ls -A "$DOCUMENTS" | grep -v '^MyListe.llf$' || true)" ]] \
            || fail "SIG$signal ($moment): files beside the list: $(ls -A "$DOCUMENTS")"
        echo "SIG$signal ($moment): ended at once, nothing written"
        passed=$((passed + 1))
    done
done
echo "$passed passed, 0 failed"
