#!/usr/bin/env bash
# The main command: installs, builds, makes the demo data folder on first run and
# starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
scripts/install-deps.sh
scripts/build.sh

data="$root/demo/data"
program_dir="$root/build/bin"
admin="$program_dir/orvek-admin"

if [ ! -f "$data/FIRMA.FDB" ]; then
  mkdir -p "$root/demo"
  password="$("$admin" init --data "$data" --company DEMO --title "Demo Fizik Tedavi Merkezi" \
              --user admin --program-dir "$program_dir" --demo </dev/null | tee /dev/stderr |
              sed -n 's/^İlk kullanıcının şifresi.*: //p')"
  umask 077
  printf 'Firma Kodu: DEMO\nKullanıcı Adı: admin\nŞifre: %s\n' "$password" > "$root/demo/giris.txt"
fi
"$admin" settings --data "$data" --program-dir "$program_dir"

echo
echo "Demo veri klasörü: $data"
echo "Giriş bilgileri:   $root/demo/giris.txt"
cat "$root/demo/giris.txt"

program="$program_dir/orvek-fatura"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo
  echo "Ekran bulunamadı. Programı bir X sunucusunda çalıştırın, örneğin:"
  echo "  xvfb-run -a -s '-screen 0 1280x900x24' \"$program\""
  exit 1
fi
exec "$program"
