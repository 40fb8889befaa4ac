#!/usr/bin/env bash
# Builds the Debian package from the release build, unpacks it into a scratch root and runs the
# installed program there: its version, a count of the bundled sample and the desktop.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/build/release"
cpack -G DEB >/dev/null
package=$(ls -t vellumar_*.deb | head -n 1)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$package" "$scratch"
for file in usr/bin/vellumar usr/libexec/vellumar/vellumar-desktop usr/share/applications/vellumar.desktop usr/share/man/man1/vellumar.1 \
  usr/share/mime/packages/vellumar.xml usr/share/icons/hicolor/48x48/apps/vellumar.png \
  usr/share/bash-completion/completions/vellumar usr/share/vellumar/help/index.html; do
  [ -e "$scratch/$file" ] || { echo "package: $file is missing from $package" >&2; exit 1; }
done
"$scratch/usr/bin/vellumar" --version
"$scratch/usr/bin/vellumar" count "$root/samples/two-claims.837"
# The installed program finds its desktop: the window stays open until the time runs out.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$scratch/usr/bin/vellumar" "$root/samples/two-claims.837" \
  >/dev/null 2>"$scratch/desktop.err" || status=$?
if [ "$status" -ne 124 ]; then
  echo "package: the installed desktop did not start (exit $status)" >&2
  cat "$scratch/desktop.err" >&2
  exit 1
fi
echo "package: $package installs and runs, with its desktop"
