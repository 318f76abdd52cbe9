#!/usr/bin/env bash
# Runs a command in a language, as a user whose system speaks it would; fails and says so if the system lacks
# it, since a program asked for a language that is not there speaks C without a word.
# Usage: in_language.sh LANGUAGE command...    LANGUAGE as fr_FR.UTF-8; it exits with the command's status.
set -euo pipefail
language=$1
shift
# Such a system is C but for its word for yes.
[[ $(LC_ALL=$language locale yesexpr 2>/dev/null) != "$(LC_ALL=C locale yesexpr)" ]] || {
  echo "FAILED: the system has no locale $language, which scripts/setup.sh makes" >&2
  exit 1
}
export LC_ALL=$language LANGUAGE=${language%%_*}
exec "$@"
