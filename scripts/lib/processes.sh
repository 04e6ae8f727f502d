# shellcheck shell=bash
# Shell helpers for the scripts, benchmarks and tests that start programs of their own.
# Source it: source "<root>/scripts/lib/processes.sh"

# stop_process PID [SECONDS]: SIGTERM, then SIGKILL when it still runs after SECONDS
# (default 3), and reaps it. An empty PID or one that is gone is no error.
stop_process() {
  local pid=$1 tenths=$((${2:-3} * 10)) i
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for ((i = 0; i < tenths; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# free_port: a TCP port on 127.0.0.1 that nobody listens on now.
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# made_up_password: letters and digits for one run's servers.
made_up_password() { head -c 18 /dev/urandom | base64 | LC_ALL=C tr -dc 'a-zA-Z0-9'; }
