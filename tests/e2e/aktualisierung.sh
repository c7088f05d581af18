#!/usr/bin/env bash
# A user who kept the previous shipped list, with two records edited and one deleted by hand,
# starts a Quarvel that ships a newer list: it offers the corrections after the splash, "Ja"
# merges them field by field (the user's fields stay, the others are updated), the previous list
# is kept beside the new one, and the list at the end is what the rules give. Which shipped list
# the list now comes from is remembered beside the list as written. A second start with the same
# shipped list asks nothing.
#   aktualisierung.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"

begin_test "$@" e2e_aktualisierung_liste.llf
fixtures=$FIXTURES
export XDG_CONFIG_HOME="$HOME/.config"
cp "$fixtures/e2e_aktualisierung_frueher.llf" "$PROGRAM/Liste-frueher.llf"
# The previous shipped list held these records of Liste-frueher.llf.
printf '%s\t0,2-5,7\n' "$(sha256sum "$fixtures/e2e_aktualisierung_vorher.llf" | cut -d' ' -f1)" \
    >"$PROGRAM/Liste-fassungen.txt"
mkdir -p "$DOCUMENTS"
list="$DOCUMENTS/MyListe.llf"
copy="$DOCUMENTS/MyListe (vor Aktualisierung).llf"
settings="$XDG_CONFIG_HOME/quarvel/quarvel.conf"

# The previous shipped list, as the user kept it: Kiew spelt "Kiev", Botsuana's form of
# government "Republik", Eswatini deleted.
perl -0777 -pe 's/\tUkraine\tKiew\t/\tUkraine\tKiev\t/; s/[^\r]*\tEswatini\t[^\r]*\r//;
    s/(\tBotsuana\t[^\t]*\t[^\t]*\t)Parlamentarische Republik\t/$1Republik\t/' \
    "$fixtures/e2e_aktualisierung_vorher.llf" >"$list"
grep -aq "	Kiev	" "$list" || fail "the fixture's record was not edited"
grep -aq "	Botsuana	Gaborone	Englisch, Tswana	Republik	" "$list" \
    || fail "the fixture's second record was not edited"
! grep -aq "	Eswatini	" "$list" || fail "the fixture's record was not deleted"
cp "$list" "$WORK/user-list"

start_program
offer=$(wait_window "Neue L.*nderdaten" 30) || fail "no offer of the newer facts"
window_gone ".*ber Quarvel" || fail "the offer came before the splash was gone"
wait_until 10 is_active "$offer" || fail "the offer does not have the focus"
shot offer
cmp -s "$list" "$WORK/user-list" || fail "the list changed before the answer"
[[ ! -e "$copy" ]] || fail "a copy was kept before the answer"
xdotool key alt+j # "Ja"

wait_main_window 30
wait_until 10 cmp -s "$list" "$fixtures/e2e_aktualisierung_erwartet.llf" \
    || fail "the list after 'Ja' is not what the rules give"
cmp "$copy" "$WORK/user-list" || fail "the previous list was not kept beside it"
# The shipped list offered is remembered by its hash, outside the list.
hash=$(sha256sum "$PROGRAM/Liste.llf" | cut -d' ' -f1)
grep -q "angeboteneListe=$hash" "$settings" || fail "the offered list is not remembered in $settings"
# So is the shipped list that the list now comes from, beside the list as written.
grep -q "grundlage=.*$hash $(sha256sum "$list" | cut -d' ' -f1)" "$settings" \
    || fail "the list's base is not remembered in $settings"
shot main

close_program
cmp "$list" "$fixtures/e2e_aktualisierung_erwartet.llf" || fail "the list at the end differs"

# The same shipped list again: the main window comes without a question, since the offer comes
# before it.
start_program
wait_main_window 30
window_gone "Neue L.*nderdaten" || fail "the offer came again for the same shipped list"
[[ "$(other_windows "$APP_PID" "$MAIN")" == "" ]] || fail "a window beside the main window"
close_program
cmp "$list" "$fixtures/e2e_aktualisierung_erwartet.llf" || fail "the second start changed the list"
grep -q "grundlage=.*$hash $(sha256sum "$list" | cut -d' ' -f1)" "$settings" \
    || fail "the list's base is not remembered after the second start"
[[ "$(ls "$DOCUMENTS" | grep -c 'vor Aktualisierung')" == 1 ]] || fail "a second copy was kept"
echo "1 passed, 0 failed"
