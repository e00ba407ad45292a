#!/usr/bin/env bash
# CPU time per second of wall time and peak memory of the idle game.
#
#   bench/measure_idle.sh GAME_FOLDER [null|window] [menu|newprofile] [SECONDS]
#
# GAME_FOLDER holds tarvelo, data/ and app.ini (a build folder; build with
# -DCMAKE_BUILD_TYPE=RelWithDebInfo for meaningful figures). "null" runs
# headless (TARVELO_VIDEO=null), "window" in a real window on a private Xvfb.
# "menu" starts with one stored player, so the main menu stays open; with
# "newprofile" the storage folder is empty and the new-profile screen opens
# by itself. The game gets WARMUP seconds (default 10) to pass its logos and
# loading screen, and more until its memory holds still; then its user +
# system time is sampled over SECONDS (default 10). Prints one line:
# cpu_percent, the Xvfb server's share, VmHWM (peak resident memory) and
# VmRSS of the game.
set -euo pipefail

folder=$(cd "${1:?game folder}" && pwd)
video=${2:-null}
screen=${3:-menu}
seconds=${4:-10}
warmup=${WARMUP:-10}

scratch=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

store="$scratch/data/Zeltworks/Tarvelo"
mkdir -p "$store"
if [ "$screen" = menu ]; then
    # One active player; 86 is the checksum of exactly this AllUsers element.
    cat > "$store/users.xml" <<'EOF'
<?xml version="1.0" ?>
<Main>
    <AllUsers>
        <player name="Bench">
            <active>1</active>
        </player>
    </AllUsers>
    <crc>86</crc>
</Main>
EOF
fi

# CPU ticks (user + system) of a process.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

export XDG_DATA_HOME="$scratch/data" TARVELO_AUDIO=null
if [ "$video" = null ]; then
    export TARVELO_VIDEO=null
else
    unset TARVELO_VIDEO
    display=:$((100 + RANDOM % 400))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    sleep 1
fi

cd "$folder"
./tarvelo >"$scratch/stdout" 2>&1 &
game_pid=$!
sleep "$warmup"
# On a loaded machine the logos and the loading screen take longer: wait
# until resident memory has held still for five seconds (at most 90 s more).
last=0
still=0
for _ in $(seq 90); do
    kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early:" >&2; cat "$scratch/stdout" >&2; exit 1; }
    now=$(awk '/VmRSS/ {print $2}' "/proc/$game_pid/status")
    if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
    last=$now
    [ "$still" -ge 5 ] && break
    sleep 1
done

hz=$(getconf CLK_TCK)
g0=$(ticks "$game_pid")
x0=0
[ -n "$xvfb_pid" ] && x0=$(ticks "$xvfb_pid")
t0=$(date +%s.%N)
sleep "$seconds"
g1=$(ticks "$game_pid")
x1=0
[ -n "$xvfb_pid" ] && x1=$(ticks "$xvfb_pid")
t1=$(date +%s.%N)
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$game_pid/status")
rss=$(awk '/VmRSS/ {print $2}' "/proc/$game_pid/status")

awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v hz="$hz" -v t0="$t0" -v t1="$t1" -v hwm="$hwm" -v rss="$rss" \
    -v what="$video/$screen" 'BEGIN {
        wall = t1 - t0
        printf "%s: cpu_percent=%.1f xvfb_percent=%.1f wall_s=%.1f peak_rss_mb=%.1f rss_mb=%.1f\n",
               what, 100 * g / hz / wall, 100 * x / hz / wall, wall, hwm / 1024, rss / 1024
    }'
if grep -q "not found" "$store/app.log" 2>/dev/null; then
    echo "warning: missing resources (see app.log)" >&2
fi
