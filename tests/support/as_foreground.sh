#!/usr/bin/env bash
# Runs a command as a terminal's shell runs one in its foreground: in the process group that this shell leads,
# when started by setsid, with the signals at their defaults, whatever this shell inherited. As the command
# returns, it notes what the command started that still runs, but Wine's services: a command is to return only
# once all that it started has ended. It exits with the command's status, and writes into FOLDER: group, the
# group's number, to which a terminal sends its signals; pid, the command's; left_running.
# Usage: setsid as_foreground.sh FOLDER command...
set -uo pipefail
folder=$1
shift
trap '' HUP INT TERM
echo $$ >"$folder/group"
entry=AS_FOREGROUND_RUN=$$
env --default-signal=HUP,INT,TERM "$entry" "$@" &
echo $! >"$folder/pid"
status=0
wait $! || status=$?
"$(dirname "$0")/left_running.sh" "$entry" >"$folder/left_running"
exit $status
