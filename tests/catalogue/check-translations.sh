#!/usr/bin/env bash
# Each shipped catalogue, as the tools and the game read it:
#   - `msgfmt --check` compiles it and `i18nspector` finds no error in it;
#   - `msgfmt --statistics` counts no untranslated or fuzzy text;
#   - its plural rule has the number of forms its language has;
#   - every translation, each plural form included, holds exactly the original's %1 … %9
#     (Fill would leave a missing one's value out, and an extra one empty);
#   - the board's column letters are ten letters.
# check-translations.sh SOURCE_DIR "LANGUAGES"
set -euo pipefail
source_dir=$1
IFS=';' read -r -a languages <<<"$2"
cd "$source_dir/po"
export LC_ALL=C.UTF-8
if ! command -v i18nspector >/dev/null; then
  echo "i18nspector is missing: run tools/install-deps.sh" >&2
  exit 1
fi

# Three forms where the number's last digits choose among three (1, 2–4, 5–20), two elsewhere.
declare -A forms=([uk]=3 [pl]=3 [ru]=3 [en]=2 [de]=2 [es]=2 [fr]=2 [pt_BR]=2)

# msgexec's command for each message: the placeholders of the original and of this translation.
check_one=$(mktemp)
trap 'rm -f "$check_one"' EXIT
cat >"$check_one" <<'SCRIPT'
#!/usr/bin/env bash
placeholders() { sed 's/%%//g' | grep -o '%[1-9]' | sort -u | tr '\n' ' '; }
translation=$(cat)
[ -z "$MSGEXEC_MSGID" ] && exit 0
want=$(printf '%s' "$MSGEXEC_MSGID" | placeholders)
got=$(printf '%s' "$translation" | placeholders)
if [ "$want" != "$got" ]; then
  echo "$MSGEXEC_LOCATION: placeholders [$got] instead of [$want]: $translation" >&2
  exit 1
fi
if [ "$MSGEXEC_MSGID" = "АБВГДЕЖЗИК" ] && [ "${#translation}" -ne 10 ]; then
  echo "$MSGEXEC_LOCATION: the column letters are not ten letters: $translation" >&2
  exit 1
fi
SCRIPT
chmod +x "$check_one"

status=0
for lang in "${languages[@]}"; do
  po=$lang.po
  if ! stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
    echo "$stats" >&2
    status=1
  elif [[ $stats == *untranslated* || $stats == *fuzzy* ]]; then
    echo "$po: $stats" >&2
    status=1
  fi
  if errors=$(i18nspector --language="$lang" "$po" | grep '^E:'); then
    echo "$errors" >&2
    status=1
  fi
  want=${forms[$lang]:-}
  got=$(grep -o 'nplurals=[0-9]*' "$po" | head -1 | cut -d= -f2)
  if [ -z "$want" ] || [ "$got" != "$want" ]; then
    echo "$po: nplurals=$got, its language has ${want:-an unknown number of} forms" >&2
    status=1
  fi
  msgexec -i "$po" "$check_one" || status=1
done
exit $status
