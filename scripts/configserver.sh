# Sourced by the scripts that play against the loopback configuration server.
# start_config_server SERVER LOG [SERVER_ARGS...] starts SERVER (zarnok_configserver) in the
# background with its output in LOG, waits until it tells where it listens, and sets
# config_url (the base URL for the game's --set configServerUrl=) and config_pid. The caller
# stops it (stop_config_server, also fine to call twice).
start_config_server() {
  local server="$1" log="$2"
  shift 2
  "$server" "$@" >"$log" 2>&1 &
  config_pid=$!
  config_url=""
  for _ in $(seq 100); do
    config_url="$(sed -n 's/^listening on //p' "$log")"
    [ -n "$config_url" ] && return 0
    if ! kill -0 "$config_pid" 2>/dev/null; then
      echo "the configuration server did not start:" >&2
      cat "$log" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "the configuration server did not tell its address in 10 s (see $log)" >&2
  return 1
}

stop_config_server() {
  if [ -n "${config_pid:-}" ]; then
    kill "$config_pid" 2>/dev/null || true
    wait "$config_pid" 2>/dev/null || true
    config_pid=""
  fi
}
