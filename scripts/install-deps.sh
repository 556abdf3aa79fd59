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
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
