#!/usr/bin/env bash
# Installs the Debian packages listed in tools/ci/packages.txt (and packages-ci.txt with --ci).
# Only missing packages are installed: as root directly, otherwise through sudo. Without either it
# prints what is missing and the one command to run as root, and fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

lists=("$here/packages.txt")
if [ "${1:-}" = "--ci" ]; then
  lists+=("$here/packages-ci.txt")
fi

mapfile -t PACKAGES < <(cat "${lists[@]}" | sed -e 's/#.*//' -e 's/[[:space:]]//g' | grep -v '^$')

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Missing Debian packages: ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  # sudo -v asks for the password once; it fails for a user who is not a sudoer.
  if command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || sudo -v; }; then
    SUDO=(sudo)
  else
    echo "Installing them needs root, and sudo is missing or not allowed for $(id -un)." >&2
    echo "Run this once as root, then try again:" >&2
    echo "  su -c 'bash $here/install-deps.sh${1:+ $1}'" >&2
    exit 1
  fi
fi

# Wait for another apt or the automatic updater to let go of the package lock (up to 5 minutes).
APT=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -q)
"${APT[@]}" update
"${APT[@]}" install -y --no-install-recommends "${missing[@]}"
