#!/bin/sh
# Checks the Windows program, its ZIP package and its installer:
#   windows_package_test.sh <objdump> <windres> <cpack> <tovrel.exe> <build folder> <version>
#                           [<makensis> <tovrel.nsi> <cmake>]
# - the program imports system DLLs only: the C and C++ runtimes are linked in;
# - it carries the icon MAINICON (32 x 32 and 16 x 16, 24-bit) and version information;
# - cpack -G ZIP gives tovrel-<version>-windows-x86_64.zip holding tovrel.exe,
#   grafika\ with the three pictures and README.txt (CR LF), in one folder;
# - makensis gives an installer that asks for no administrator (asInvoker),
#   with the version information, and the same bytes when made again later.
set -eu
objdump=$1 windres=$2 cpack=$3 exe=$4 build=$5 version=$6
makensis=${7:-} script=${8:-} cmake=${9:-}
# One time for every file this test packs: strip writes the time into the
# program's header, and the ZIP and the installer must hold the same program.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date +%s)}
export SOURCE_DATE_EPOCH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "== Imported DLLs"
"$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' >"$work/dlls"
cat "$work/dlls"
[ -s "$work/dlls" ] || fail "no imports found"
while read -r dll; do
  case $dll in
  kernel32.dll | user32.dll | gdi32.dll | shell32.dll | comctl32.dll | comdlg32.dll) ;;
  advapi32.dll | ole32.dll | oleaut32.dll | uxtheme.dll | dwmapi.dll | shlwapi.dll) ;;
  version.dll | msimg32.dll | winmm.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*.dll) ;;
  *) fail "$dll is not a system DLL" ;;
  esac
done <"$work/dlls"

echo "== Resources"
"$windres" -i "$exe" -O rc >"$work/resources.rc"
grep -q '^"MAINICON" 14 /\* RT_GROUP_ICON \*/' "$work/resources.rc" || fail "no icon MAINICON"
grep -q '"\\040\\040\\000\\000", 1, 24,' "$work/resources.rc" || fail "no 32 x 32 24-bit image"
grep -q '"\\020\\020\\000\\000", 1, 24,' "$work/resources.rc" || fail "no 16 x 16 24-bit image"
grep -q 'VERSIONINFO' "$work/resources.rc" || fail "no version information"
grep -q "VALUE \"ProductVersion\", \"$version\"" "$work/resources.rc" ||
  fail "the version information is not $version"

# The manifest as the system reads it from the executable: aware of each
# screen's pixels per inch (per-monitor v2, else per-monitor), so that Windows
# never stretches the windows as bitmaps.
sed -n '/^1 24 \/\* RT_MANIFEST \*\//,/^END/p' "$work/resources.rc" |
  sed -n 's/^  "\(.*\)"$/\1/p' | sed 's/\\n$//; s/""/"/g' >"$work/manifest.xml"
tr -d '\n' <"$work/manifest.xml" | sed 's/<!--[^>]*-->//g' >"$work/manifest.flat"
settings='<application xmlns="urn:schemas-microsoft-com:asm.v3"> *<windowsSettings>'
grep -q "$settings.*<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>.*</windowsSettings>" \
  "$work/manifest.flat" || fail "the manifest declares no per-monitor dpiAware"
grep -q "$settings.*<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>.*</windowsSettings>" \
  "$work/manifest.flat" || fail "the manifest declares no dpiAwareness PerMonitorV2, PerMonitor"

echo "== ZIP package"
"$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  {
    cat "$work/cpack.log"
    fail "cpack failed"
  }
name="tovrel-$version-windows-x86_64"
zip="$work/packages/$name.zip"
[ -f "$zip" ] || fail "no $name.zip"
mkdir "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$zip")
(cd "$work/unzipped" && find . -type f | sort) >"$work/files"
cat "$work/files"
printf '%s\n' "./$name/README.txt" "./$name/grafika/cajg2.bmp" "./$name/grafika/cajg3.bmp" \
  "./$name/grafika/cajg4.bmp" "./$name/tovrel.exe" >"$work/expected"
diff "$work/expected" "$work/files" || fail "the package holds other files"
for picture in cajg2 cajg3 cajg4; do
  [ "$(head -c 2 "$work/unzipped/$name/grafika/$picture.bmp")" = BM ] || fail "$picture.bmp is no bitmap"
done
lines=$(wc -l <"$work/unzipped/$name/README.txt")
crlf=$(grep -c "$(printf '\r')\$" "$work/unzipped/$name/README.txt" || true)
[ "$lines" -gt 0 ] && [ "$lines" -eq "$crlf" ] || fail "README.txt lines do not end with CR LF"
cmp -s "$exe" "$work/unzipped/$name/tovrel.exe" && fail "the packaged program is not stripped"

if [ -n "$makensis" ]; then
  echo "== Installer"
  "$cmake" --install "$build" --prefix "$work/stage" --strip >"$work/stage.log" 2>&1 || {
    cat "$work/stage.log"
    fail "cmake --install failed"
  }
  cmp -s "$work/stage/tovrel.exe" "$work/unzipped/$name/tovrel.exe" ||
    fail "the installer's tovrel.exe is not the ZIP's"
  for run in 1 2; do
    "$makensis" -V2 -INPUTCHARSET UTF8 "-DSTAGE=$work/stage" "-DOUTFILE=$work/setup-$run.exe" \
      "$script" >"$work/makensis.log" 2>&1 || {
      cat "$work/makensis.log"
      fail "makensis failed"
    }
    # The second one is made in another second of the clock.
    start=$(date +%s)
    while [ "$(date +%s)" = "$start" ]; do sleep 0.1; done
  done
  ls -l "$work/setup-1.exe"
  cmp "$work/setup-1.exe" "$work/setup-2.exe" || fail "the installer made again differs"
  "$windres" -i "$work/setup-1.exe" -O rc >"$work/setup.rc" 2>/dev/null ||
    fail "windres cannot read the installer's resources"
  # The manifest, plain text among the resources.
  grep -aq 'requestedExecutionLevel level="asInvoker"' "$work/setup-1.exe" ||
    fail "the installer does not run as the user who starts it (asInvoker)"
  grep -q "VALUE \"ProductVersion\", \"$version\"" "$work/setup.rc" ||
    fail "the installer's version information is not $version"
fi
echo "PASS"
