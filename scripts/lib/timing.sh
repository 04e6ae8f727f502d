# shellcheck shell=bash
# Wall-clock and CPU seconds of the steps of a script, printed by `timings_report`
# (e.g. from an EXIT trap, so that a failed step is counted too). When QUILLON_TIMINGS
# names a file, every step is also added to it, so that .ci/run can print the steps of
# all the scripts it ran in one table; QUILLON_TIMING_PREFIX goes before their names.
# Source it: source "<root>/scripts/lib/timing.sh"

timings=()

# CPU seconds used so far by the commands this shell has waited for.
children_cpu() {
  local stat
  read -ra stat </proc/$$/stat
  echo $(((stat[15] + stat[16]) / $(getconf CLK_TCK)))
}

# timed NAME COMMAND...: runs the command and notes its times under NAME, also when it
# fails; returns its status. On a machine that others share, the CPU time is the
# steadier figure.
timed() {
  local name=${QUILLON_TIMING_PREFIX:-}$1 start=$SECONDS cpu status=0 line
  cpu=$(children_cpu)
  shift
  "$@" || status=$?
  line=$(printf '%-38s %5d s wall  %5d s CPU%s' "$name" $((SECONDS - start)) $(($(children_cpu) - cpu)) \
    "$([ "$status" -eq 0 ] || echo "  (failed: $status)")")
  timings+=("$line")
  [ -z "${QUILLON_TIMINGS:-}" ] || printf '%s\n' "$line" >>"$QUILLON_TIMINGS"
  return "$status"
}

# timings_report TITLE: the steps timed so far, if any.
timings_report() {
  [ ${#timings[@]} -gt 0 ] || return 0
  echo "== $1"
  printf '%s\n' "${timings[@]}"
}
