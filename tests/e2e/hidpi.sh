#!/usr/bin/env bash
# On a screen scaled to 200 % the program shows the pictures of twice the size, NAME@2x.jpg,
# where they exist, at the size of the pictures themselves: the about window's background, the
# flag and the map. Each sharp picture has a colour of its own, so that a screenshot tells
# which file is shown and how much of the screen it covers.
#   hidpi.sh QUARVEL_BINARY FIXTURES_DIR WORK_DIR
source "$(dirname "$0")/lib.sh"

SCREEN=2560x2048
begin_test "$@" e2e_one_country.llf
export QT_SCALE_FACTOR=2

# How many pixels near the colour (#rrggbb, within 12 %) a box of a screenshot holds:
# SHOT COLOUR X Y WIDTH HEIGHT.
count_in_shot() {
    convert "$WORK/shots/$1.png" -crop "${5}x${6}+${3}+${4}" +repage -fuzz 12% -fill black \
        +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info:
}
convert -size 325x178 xc:'#dddddd' "$PROGRAM/version.jpg"
convert -size 650x356 xc:'#6a5acd' "$PROGRAM/version@2x.jpg"
convert -size 60x40 xc:'#002395' "$PROGRAM/flags/Frankreich.jpg"
convert -size 120x80 xc:'#c0392b' "$PROGRAM/flags/Frankreich@2x.jpg"
convert -size 340x400 xc:'#2e8b57' "$PROGRAM/maps/Frankreich.jpg"
convert -size 680x800 xc:'#8e44ad' "$PROGRAM/maps/Frankreich@2x.jpg"

start_program
splash=$(wait_window "Über Quarvel" 10) || fail "no splash"
# The background fills the window of 4695 x 2175 twips, centred: 626 x 290 device pixels from
# ((2560 - 626) / 2, (2048 - 290) / 2), the frame lines aside. Counted in a screenshot, taken
# again until the picture is painted; the splash stands two seconds from then.
sharp=
splash_sharp() {
    shot splash
    sharp=$(count_in_shot splash '#6a5acd' 972 884 616 280)
    ((sharp > 150000))
}
wait_until 10 splash_sharp || fail "the about window does not show version@2x.jpg ($sharp pixels)"

take_main_window
xdotool key Return
xdotool type --delay 30 "Paris"
xdotool key Return
control_box "$MAIN" Richtig >/dev/null
# "mehr Infos" moves the main window up to make room for the details below it; "Karte zeigen"
# is clicked where it stands then.
read -r _ before _ < <(outer_geometry "$MAIN")
click_control "$MAIN" "mehr Infos"
infos=$(wait_window "Frankreich" 10) || fail "no details window"
moved_up() {
    local top
    read -r _ top _ < <(outer_geometry "$MAIN")
    ((top < before - 50))
}
wait_until 10 moved_up || fail "the main window did not make room for the details"
click_control "$MAIN" "Karte zeigen"
read -r fx fy _ < <(control_box "$infos" "Flagge von Frankreich")
# The flag box of 2250 x 1500 twips is 300 x 200 device pixels, all of the sharp flag. The map
# keeps the size of the picture: 340 x 400 logical, 680 x 800 device pixels, and no more. Both
# are counted in one screenshot, taken again until both are on the screen.
flag_sharp= map_sharp=
pictures_shown() {
    local mx my
    read -r mx my _ < <(control_place "$MAIN" Karte) || return 1
    shot scaled
    flag_sharp=$(count_in_shot scaled '#c0392b' "$fx" "$fy" 300 200)
    flag_plain=$(count_in_shot scaled '#002395' "$fx" "$fy" 300 200)
    map_sharp=$(count_in_shot scaled '#8e44ad' "$mx" "$my" 680 800)
    map_plain=$(count_in_shot scaled '#2e8b57' "$mx" "$my" 680 800)
    beyond=$(count_in_shot scaled '#8e44ad' "$mx" $((my + 804)) 680 40)
    ((flag_sharp > 56000 && map_sharp > 530000))
}
wait_until 20 pictures_shown || fail "the flag or the map is not shown sharp ($flag_sharp, $map_sharp pixels)"
((flag_plain == 0)) || fail "the flag is not Frankreich@2x.jpg ($flag_sharp sharp, $flag_plain plain)"
((map_plain == 0)) || fail "the map is not Frankreich@2x.jpg whole ($map_sharp sharp, $map_plain plain)"
((beyond == 0)) || fail "the map is shown larger than its picture ($beyond pixels below it)"

close_program
echo "1 passed, 0 failed"
