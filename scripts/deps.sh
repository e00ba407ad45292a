#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Usage: scripts/deps.sh [test]   (test adds what the test run needs)
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libgl-dev libx11-dev
      libtinyxml-dev libexpat1-dev libboost-dev libminizip-dev libstb-dev
      libvorbis-dev libxxhash-dev libcairo2-dev libpng-dev lld zlib1g-dev fonts-dejavu-core xfonts-base libgtest-dev libgmock-dev libbenchmark-dev)
if [ "${1:-}" = test ]; then
  pkgs+=(xvfb xauth libgl1-mesa-dri)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
