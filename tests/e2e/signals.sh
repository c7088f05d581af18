#!/usr/bin/env bash
# Ends the real program the ways a desktop does besides its close button: SIGTERM at logout or
# shutdown, SIGHUP when its terminal closes. Each must save as an orderly end. The user's list
# was written by a Linux editor (LF line ends), so the saved list, sorted with CR, shows that the
# save ran, and that every record of the LF list came through.
#   signals.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"

begin_test "$@" e2e_liste.llf
for signal in TERM HUP; do
    rm -f "$DOCUMENTS"/MyListe*.llf
    mkdir -p "$DOCUMENTS"
    tr '\r' '\n' <"$FIXTURES/e2e_liste.llf" | sed '/^$/d' >"$DOCUMENTS/MyListe.llf"
    start_program
    wait_main_window
    wait_until 10 window_gone "Über Quarvel" || fail "the splash stayed"
    kill -s "$signal" "$APP_PID"
    wait_exit "$APP_PID" 15 || fail "SIG$signal: the program ended with an error"
    APP_PID=
    cmp "$DOCUMENTS/MyListe.llf" "$FIXTURES/e2e_expected.llf" \
        || fail "SIG$signal: MyListe.llf is not the list saved at an orderly end"
    [[ -z "$(ls "$DOCUMENTS" | grep -v '^MyListe.llf$' || true)" ]] \
        || fail "SIG$signal: files beside the list: $(ls "$DOCUMENTS")"
    echo "SIG$signal: saved as at an orderly end"
done
echo "2 passed, 0 failed"
