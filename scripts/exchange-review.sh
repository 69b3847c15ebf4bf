#!/usr/bin/env bash
# One review round of a recipe exchange: take in the uploaded mails, list what came, accept every
# pending recipe and publish. For a careful review, run the steps by hand instead
# (saffin-exchange show / accept / reject, then publish).
#   scripts/exchange-review.sh [EXCHANGE_DIR MAILDIR]
# Without arguments: the development exchange and Maildir that scripts/run.sh serves and fills.
# Uses build/bin/saffin-exchange, or $SAFFIN_EXCHANGE when set. Stops at the first failing step;
# a recipe whose name and author the catalogue holds already is left pending, and named.
set -euo pipefail
source "$(dirname "$0")/dev-exchange-folders.sh"
[ $# -eq 0 ] && set -- "$dev_exchange" "$dev_maildir"
if [ $# -ne 2 ]; then
  echo "Usage: $0 [EXCHANGE_DIR MAILDIR]" >&2
  exit 2
fi
exchange="$1" maildir="$2"
kit="${SAFFIN_EXCHANGE:-$(cd "$(dirname "$0")/.." && pwd)/build/bin/saffin-exchange}"

[ -d "$exchange/private" ] || "$kit" init "$exchange"
"$kit" receive "$exchange" "$maildir"
pending="$("$kit" pending "$exchange")"
if [ -z "$pending" ]; then
  echo "No recipe is waiting for review."
else
  echo "Waiting for review (id, name, author, language, sender, time):"
  echo "$pending"
  mapfile -t ids < <(cut -f1 <<<"$pending")
  "$kit" accept "$exchange" "${ids[@]}" || echo "Not accepted: see above; --force takes them all the same." >&2
fi
"$kit" publish "$exchange"
