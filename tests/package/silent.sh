#!/bin/sh
# silent.sh COMMAND [ARG...]: runs a checker (a validator, a renderer with its
# warnings on) and fails when it fails or says anything, showing what it said.
said=$("$@" 2>&1)
status=$?
[ $status -eq 0 ] && [ -z "$said" ] && exit 0
printf '%s\n' "$said"
echo "(exit status $status)"
exit 1
