#!/bin/sh
# Installs the Debian 12 packages the build needs, where they are missing.
set -e
packages="build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools qt6-l10n-tools libqt6opengl6-dev libgl-dev libxkbcommon-dev libsqlcipher-dev libx11-dev libxtst-dev xvfb fonts-liberation2 clang-format"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
