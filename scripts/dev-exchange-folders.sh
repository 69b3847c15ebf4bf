# Sourced by scripts/run.sh and scripts/exchange-review.sh: the development exchange that run.sh
# serves and whose uploads its mail receiver delivers. It lives in dev-exchange/ of the repository,
# out of git, or in $SAFFIN_DEV_EXCHANGE.
dev_exchange_root="${SAFFIN_DEV_EXCHANGE:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/dev-exchange}"
dev_exchange="$dev_exchange_root/exchange" # a working copy of exchange/Saffin, set up by init
dev_maildir="$dev_exchange_root/Maildir"
