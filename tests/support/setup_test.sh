#!/usr/bin/env bash
# Runs scripts/setup.sh as on a machine that has every package but lacks two of the languages that the tests run
# in, the one commented in /etc/locale.gen, as Debian ships it, the other listed last but never made. Where a
# machine has them all, set-up never makes one, and a slip in how it does would pass every other test. Programs
# of the test's own stand in for the system's, ahead of them on PATH, and call the real ones wherever they can,
# so that a wrong argument fails as it would for a user; they make the languages and change the list in the
# test's folder, never the system's. Each made language is to work, and the list is to name each once.
# Usage: setup_test.sh
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
source "$source/scripts/steps.sh"
steps_folder root "$PWD/setup.XXXXXX"
mkdir "$root/bin" "$root/locales"
languages=(es_ES.UTF-8 th_TH.UTF-8)

failures=0
# Usage: fail problem
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Usage: stand_in program <body    Writes the program that stands in for the system's, which it finds as real,
# with the test's folder as root.
stand_in() {
  {
    printf '#!/usr/bin/env bash\nset -euo pipefail\n'
    printf 'real=%q root=%q\n' "$(command -v "$1" || :)" "$root"
    cat
  } >"$root/bin/$1"
  chmod +x "$root/bin/$1"
}
stand_in dpkg-query <<<'echo installed'
stand_in apt-get <<<'echo "FAILED: apt-get ran: $*" >&2; exit 1'
stand_in sudo <<<'exec "$@"'
# locale -a names a UTF-8 locale as es_ES.utf8.
stand_in locale <<'END'
[[ $* == -a ]] || exec "$real" "$@"
"$real" -a | { grep -vix -e es_ES.utf8 -e th_TH.utf8 || :; }
END
# A locale whose name has a slash in it is written there, as a folder, rather than into the system's archive.
stand_in localedef <<'END'
exec "$real" "${@:1:$#-1}" "$root/locales/${!#}"
END
stand_in sed <<'END'
arguments=()
for argument; do
  [[ $argument != /etc/locale.gen ]] || argument=$root/locale.gen
  arguments+=("$argument")
done
exec "$real" "${arguments[@]}"
END

# The lines that name either language, commented or not.
named='^(# *)?(es_ES|th_TH)\.UTF-8 UTF-8$'
grep -vE "$named" /etc/locale.gen >"$root/others" || :
# Set-up makes es_ES first, while its line is the last.
{
  echo '# th_TH.UTF-8 UTF-8'
  cat "$root/others"
  echo 'es_ES.UTF-8 UTF-8'
} >"$root/locale.gen"

# Usage: system    Prints what of the system the test is to leave as it is.
system() {
  cksum /etc/locale.gen /usr/lib/locale/locale-archive 2>/dev/null || :
  locale -a
}
before=$(system)

status=0
output=$(PATH=$root/bin:$PATH "$source/scripts/setup.sh" 2>&1) || status=$?
((status == 0)) || fail "set-up exited with $status:"$'\n'"$output"
making=$(grep '^== ' <<<"$output" || :)
[[ $making == "== Making the locales ${languages[*]}" ]] ||
  fail "set-up did not say that it makes just ${languages[*]}, but:"$'\n'"$making"

# A made language has a word for yes of its own, where a missing one has C's. fr_FR, which the folder lacks, has
# C's there: the system's own languages do not count.
c=$(LC_ALL=C locale yesexpr)
[[ $(LOCPATH=$root/locales LC_ALL=fr_FR.UTF-8 locale yesexpr 2>/dev/null) == "$c" ]] ||
  fail "a language that was not made works where the made ones are: the check would not see a missing one"
for language in "${languages[@]}"; do
  [[ $(LOCPATH=$root/locales LC_ALL=$language locale yesexpr 2>/dev/null) != "$c" ]] ||
    fail "$language does not work as set-up made it"
  listed=$(grep -E "^(# *)?${language//./\\.} UTF-8\$" "$root/locale.gen" || :)
  [[ $listed == "$language UTF-8" ]] ||
    fail "/etc/locale.gen names $language not once, but as:"$'\n'"${listed:-(no line)}"
done
{ grep -vE "$named" "$root/locale.gen" || :; } | cmp -s - "$root/others" ||
  fail "set-up changed other lines of /etc/locale.gen"

[[ $(system) == "$before" ]] || fail "the test changed the system's locales or /etc/locale.gen"
((failures == 0))
