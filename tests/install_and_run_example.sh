#!/usr/bin/env bash
# Installs the application (as `cmake --install --strip` does, but writing
# nothing into the build folder) into a temporary
# prefix, checks the installed tree (the application folder's layout, the
# programs and libraries stripped, nothing naming the build folder), moves
# the whole tree elsewhere and runs the programs and the example project
# through the launchers there.
# Usage: install_and_run_example.sh <cmake program> <build folder>
set -euo pipefail
cmake="$1" build="$2"
staged="$build/bin"
work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-install-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

# The install script with --prefix and --strip, less the install manifest
# that `cmake --install` writes into the build folder.
touch "$work/before-install"
"$cmake" -DCMAKE_INSTALL_PREFIX="$work/installed" -DCMAKE_INSTALL_DO_STRIP=1 -DVELMORA_INSTALL_WITHOUT_MANIFEST=1 \
  -P "$build/cmake_install.cmake" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "installing failed"; }
if [ -n "$(find "$build" -maxdepth 1 -name 'install_manifest*' -newer "$work/before-install")" ]; then
  fail "installing wrote an install manifest into $build"
fi
mv "$work/installed" "$work/moved"
prefix="$work/moved"
app="$prefix/lib/velmora"

# The installed application folder holds what build/bin holds, laid out alike.
(cd "$staged" && find . ! -type d | sort) >"$work/staged.list"
(cd "$app" && find . ! -type d | sort) >"$work/installed.list"
diff -u "$work/staged.list" "$work/installed.list" >&2 ||
  fail "the installed application folder differs from $staged (- staged, + installed)"

# Programs and libraries are stripped; every program has a launcher in bin/
# that runs it from the moved tree.
programs=()
for file in "$app"/*; do
  [ -f "$file" ] && [ "$(head -c 4 "$file")" = $'\x7fELF' ] || continue
  if readelf -S "$file" | grep -Eq '\.(symtab|debug_info)'; then fail "$file is not stripped"; fi
  [[ "$file" == *.so ]] || programs+=("$(basename "$file")")
done
[ "${#programs[@]}" -ge 3 ] || fail "the installed application folder holds only: ${programs[*]}"
for program in "${programs[@]}"; do
  [ -x "$prefix/bin/$program" ] || fail "no launcher $prefix/bin/$program"
  first="$("$prefix/bin/$program" --version)"
  [[ "$first" == "$program (Velmora) "* ]] || fail "$program --version printed: $first"
done
[ "$(ls "$prefix/bin" | wc -l)" -eq "${#programs[@]}" ] || fail "launchers without a program: $(ls "$prefix/bin")"
if grep -rlF -- "$build" "$app" >"$work/naming-build.list"; then
  fail "installed files name the build folder: $(tr '\n' ' ' <"$work/naming-build.list")"
fi
# A link to a launcher (from a folder on the PATH) runs the program too.
ln -s "$prefix/bin/HEC1L" "$work/HEC1L"
[[ "$("$work/HEC1L" --version)" == "HEC1L (Velmora) "* ]] || fail "HEC1L through a link did not run"

# The example project, run as the main job runs it, from the moved tree.
run="$work/run"
mkdir -p "$run/settings"
cp -R "$app/examples/." "$run/"
cd "$run"
XDG_CONFIG_HOME="$run/settings" "$prefix/bin/velmora-batch" sample.velmo >"$work/run.log" 2>&1 ||
  { cat "$work/run.log" >&2; fail "the example run from the installed tree failed"; }
grep -q "<VelResults>" VelmoraPeaks.xml || fail "VelmoraPeaks.xml has no VelResults root"
grep -q "RUNOFF SUMMARY" vm.hecout || fail "the HEC-1 listing has no runoff summary"
