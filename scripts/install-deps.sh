#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
# Works as root or through sudo; does nothing (and asks for nothing) when all is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-mixer-dev libgl1-mesa-dri libegl1 libegl-mesa0
  nlohmann-json3-dev libsqlite3-dev libglm-dev libfmt-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format
  fonts-dejavu-core fonts-wqy-microhei
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "error: ${missing[*]} must be installed, but this is not root and sudo is not available." >&2
  echo "       Run this script as root, or install sudo." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# Another package manager (an unattended upgrade, a second install) may hold the package lock for a
# while: wait for it, a bounded time, instead of failing at once.
lock_patience=300
locked='Could not get lock|Unable to acquire|Unable to lock'

update_waiting_for_lock() {
  local deadline=$((SECONDS + lock_patience)) said=0 out
  while :; do
    if out=$("${run[@]}" apt-get update -qq 2>&1); then
      [ -z "$out" ] || printf '%s\n' "$out"
      return 0
    fi
    if ! grep -Eq "$locked" <<<"$out"; then
      printf '%s\n' "$out" >&2
      return 1
    fi
    if [ $SECONDS -ge $deadline ]; then
      printf '%s\n' "$out" >&2
      echo "error: another package manager has held the package lock for ${lock_patience} s; let it finish (or stop it) and run this again." >&2
      return 1
    fi
    [ $said -eq 1 ] || echo "Waiting for another package manager to finish (at most ${lock_patience} s)..."
    said=1
    sleep 5
  done
}

update_waiting_for_lock
# apt itself waits for the lock here, and says so while it does.
if ! "${run[@]}" apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=$lock_patience "${missing[@]}"; then
  echo "error: installing ${missing[*]} failed (see above); if another package manager held the lock, let it finish and run this again." >&2
  exit 1
fi
