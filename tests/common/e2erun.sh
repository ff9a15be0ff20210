# What every end-to-end script stands on, sourced by them:
#   . tests/common/e2erun.sh
# A private folder, $work (kept when the script set it already: it is then
# not this run's to remove), the processes it started in $pids, both gone
# when the script ends however it ends; $limit, step and wait_for. The
# script defines fail WHY, which wait_for calls, and may set before_cleanup
# to a command run first at the end.

# Generous: a loaded two-core machine running the sanitizer build is slow.
limit=60
# How often wait_for polls.
poll=0.05

if [ -n "${work:-}" ]; then
    own_work=0
else
    work=$(mktemp -d)
    own_work=1
fi
pids=""
# Whether process $1 still runs (an ended child waits as a zombie for wait).
running() {
    [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}
cleanup() {
    [ -n "${before_cleanup:-}" ] && $before_cleanup
    for pid in $pids; do
        kill "$pid" 2>/dev/null
    done
    # One that stays past five seconds (Orca can hang in its own shutdown
    # once what it reads is gone) is killed, so that a failing run ends.
    tries=0
    while [ $tries -lt 50 ]; do
        alive=""
        for pid in $pids; do
            running "$pid" && alive="$alive $pid"
        done
        [ -z "$alive" ] && break
        sleep 0.1
        tries=$((tries + 1))
    done
    for pid in $alive; do
        kill -KILL "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    [ "$own_work" = 1 ] && rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

step() { echo "--- $*"; }

# wait_for WHAT COMMAND...: polls COMMAND until it succeeds, for $limit seconds.
wait_for() {
    what=$1
    shift
    start=$(date +%s)
    until "$@"; do
        [ $(($(date +%s) - start)) -lt "$limit" ] || fail "no $what after ${limit}s"
        sleep "$poll"
    done
}
