#!/usr/bin/env bash
# Runs one example project through velmora-batch in a fresh copy of the
# staged examples folder and checks that the run leaves its results file
# (and, where given, the export file the run method writes).
# Usage: run_example_project.sh <application folder> <project> <results root> [export file]
set -euo pipefail
bin="$1" project="$2" root="$3" export_file="${4:-}"
run="$(mktemp -d "${TMPDIR:-/tmp}/velmora-example-test.XXXXXX")"
trap 'rm -rf "$run"' EXIT
cp -R "$bin/examples/." "$run/"
mkdir -p "$run/settings"
cd "$run"
XDG_CONFIG_HOME="$run/settings" "$bin/velmora-batch" "$project"
grep -q "<$root>" VelmoraPeaks.xml || { echo "VelmoraPeaks.xml has no $root root" >&2; exit 1; }
if [ -n "$export_file" ] && [ ! -s "$export_file" ]; then
  echo "the run wrote no $export_file" >&2
  exit 1
fi
