#!/usr/bin/env bash
# Sets up the machine, builds and starts Saffin (its data lives in ~/.local/share/Saffin/, see README).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
source scripts/dev-exchange-folders.sh

# The program's server root and mail server, as this build was configured.
cache_value() { sed -n "s/^$1:[A-Z]*=//p" build/CMakeCache.txt; }
exchange_port="$(cache_value SAFFIN_SERVER_ROOT | sed -n 's#^http://127\.0\.0\.1:\([0-9]*\)/$#\1#p')"
smtp_port="$(cache_value SAFFIN_SMTP_PORT)"

# The first run copies the sample exchange into a working exchange that uploads are published
# into, so the tracked exchange/ never changes.
if [ ! -d "$dev_exchange/private" ]; then
  mkdir -p "$dev_exchange"
  cp -R exchange/Saffin "$dev_exchange/"
  build/bin/saffin-exchange init "$dev_exchange" >/dev/null
fi

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
if [ -n "$exchange_port" ]; then
  python3 scripts/serve-exchange.py --port "$exchange_port" --directory "$dev_exchange" &
  pids+=($!)
  echo "Serving the recipe exchange $dev_exchange on http://127.0.0.1:$exchange_port/"
fi
if [ "$(cache_value SAFFIN_SMTP_HOST)" = 127.0.0.1 ]; then
  scripts/maildir-receiver.py --port "$smtp_port" --maildir "$dev_maildir" &
  pids+=($!)
  echo "Receiving uploaded recipes on 127.0.0.1:$smtp_port into $dev_maildir;" \
    "scripts/exchange-review.sh publishes them."
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Saffin under Xvfb (a virtual display)."
  xvfb-run -a -s "-screen 0 1280x800x24" build/bin/saffin
else
  build/bin/saffin
fi
