#!/usr/bin/env bash
# Prints the lines of a command's output in which a shell reports a process that a signal ended, as
# "Segmentation fault" or "script.sh: line 5:  7173 Hangup  command...", and fails if there are none.
# Usage: shell_words.sh FILE
words='Hangup|Interrupt|Quit|Killed|Terminated|Segmentation fault|Aborted|Broken pipe'
exec grep -E "^(.*: line [0-9]+: +[0-9]+ +)?($words)" "$1"
