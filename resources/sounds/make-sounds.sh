#!/usr/bin/env bash
# Regenerates the signal sounds with sox (a developer tool, not needed to build).
# A beep is a 1 kHz tone mixed with its octave (sharper, carries further outdoors), faded in
# and out over 10 ms so it starts without a click; the signals are 1, 2 and 3 beeps with
# short pauses. The emergency stop's signal is six short beeps in quick succession: at least
# five, and plainly unlike any signal of a normal round.
# 16-bit mono PCM at 22.05 kHz keeps the committed files small.
set -euo pipefail
cd "$(dirname "$0")"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fmt=(-r 22050 -c 1 -b 16 -e signed-integer)

sox -n "${fmt[@]}" "$tmp/beep.wav" synth 0.45 sine 1000 synth 0.45 sine mix 2000 fade q 0.01 0.45 0.01 gain -n -1
sox -n "${fmt[@]}" "$tmp/gap.wav" trim 0 0.2
sox "$tmp/beep.wav" "$tmp/gap.wav" "$tmp/beep.wav" beepbeep.wav
sox "$tmp/beep.wav" "$tmp/gap.wav" "$tmp/beep.wav" "$tmp/gap.wav" "$tmp/beep.wav" beepbeepbeep.wav
cp "$tmp/beep.wav" beep.wav

sox -n "${fmt[@]}" "$tmp/short.wav" synth 0.2 sine 1000 synth 0.2 sine mix 2000 fade q 0.01 0.2 0.01 gain -n -1
sox -n "${fmt[@]}" "$tmp/shortgap.wav" trim 0 0.12
sox "$tmp/short.wav" "$tmp/shortgap.wav" "$tmp/short.wav" "$tmp/shortgap.wav" "$tmp/short.wav" "$tmp/shortgap.wav" \
    "$tmp/short.wav" "$tmp/shortgap.wav" "$tmp/short.wav" "$tmp/shortgap.wav" "$tmp/short.wav" emergency.wav
