#!/usr/bin/env bash
# Writes the fuzzers' dictionaries fuzz/dict/<name>.dict from the readers:
# every identifier-like string literal of the reader's sources and every
# element and attribute name of the target's corpus. For XML readers each
# name becomes "<name>", "</name>" and ' name="'; for text formats the words
# stand as they are. sound_file.dict and land_file.dict are written by hand.
# Rerun when a reader learns a new name: fuzz/dict/make.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

# target | xml or words | reader sources
readers=(
  "profile_store|xml|app/SPlayerProfile.cpp app/SLevelProgress.cpp app/SCargo.cpp app/SAppearance.cpp app/SOptions.cpp app/CGameData.cpp app/XmlChildText.cpp"
  "island_save|xml|world/*.cpp tribe/*.cpp tribe/body/*.cpp objects/*.cpp app/SFood.cpp app/SFamilyMember.cpp app/SBuildState.cpp app/SCargo.cpp"
  "xml_base|xml|framework/xml/*.cpp"
  "dress|xml|app/CDressParser.cpp app/CDressCodeParser.cpp app/SDressItem.cpp"
  "objects|xml|app/CMapParser.cpp app/CRectObjectParser.cpp app/CUniqueObjectParser.cpp app/SObjectDescription.cpp"
  "name_list|xml|app/CGameData.cpp"
  "level_list|xml|app/CGameData.cpp"
  "task_list|xml|hud/tasks/CTaskManager.cpp"
  "task_file|xml|hud/tasks/*.cpp world/SCommand.cpp"
  "match3_level|xml|minigames/match3/*.cpp"
  "puzzle_level|xml|minigames/puzzle/*.cpp"
  "sprout_level|xml|minigames/sprout/*.cpp"
  "bricks_level|xml|minigames/bricks/*.cpp"
  "island_description|words|editor/CIslandBake.cpp"
  "resource_script|words|framework/hge/RScriptParser.cpp framework/hge/ResDesc.cpp framework/hge/hgeResourceManager.cpp"
  "shipped_files|words|framework/hge/RScriptParser.cpp framework/hge/ResDesc.cpp"
  "fonts|words|framework/hge/hgeFont.cpp framework/gui/CFontRegistry.cpp framework/gui/CBitmapFont.cpp"
  "particles|words|"
  "app_ini|words|"
  "settings_copy|words|"
)

for entry in "${readers[@]}"; do
  IFS='|' read -r name kind sources <<< "$entry"
  out="fuzz/dict/$name.dict"
  literals=
  if [ -n "$sources" ]; then
    # shellcheck disable=SC2086
    lines=$(cat $sources)
    # XML readers: only the literals of lines that name elements or attributes.
    if [ "$kind" = xml ]; then lines=$(grep -E 'Element|Attribute|Child|Text\(|strcmp|==' <<< "$lines" || true); fi
    literals=$(grep -ohE '"[A-Za-z_][A-Za-z0-9_]{0,40}"' <<< "$lines" | tr -d '"' || true)
  fi
  if [ "$kind" = xml ]; then
    names=$( (cat fuzz/corpus/"$name"/* 2>/dev/null || true) |
             grep -aoE '</?[A-Za-z_][A-Za-z0-9_.-]*|[ \t][A-Za-z_][A-Za-z0-9_.-]*="' |
             sed -E 's/^[<\/ \t]+//; s/="$//' || true)
    {
      echo "# Names of the $name reader and its corpus (fuzz/dict/make.sh)."
      printf '%s\n%s\n' "$literals" "$names" | grep -v '^$' | sort -u |
        while read -r n; do printf '"<%s>"\n"</%s>"\n" %s=\\""\n' "$n" "$n" "$n"; done
      printf '"%s"\n' '<?xml version=\"1.0\" ?>' '<!--' '-->' '<![CDATA[' ']]>' '&amp;' '&#' '/>'
      # The player's files: numbers at and past the ends of what they hold.
      if [ "$name" = profile_store ] || [ "$name" = island_save ]; then
        printf '"%s"\n' nan -nan inf -inf 1e308 -1e308 1e400 -2147483649 2147483648 99999999999 \
          -2.14748e+009 1e+011 0.5 999999 1000000
      fi
    } > "$out"
  else
    # Words of the corpus: keys before '=', section names, leading words.
    words=$( (cat fuzz/corpus/"$name"/* 2>/dev/null || true) | tr -d '\r' |
             grep -aoE '^\[[A-Za-z0-9_]+\]|^[A-Za-z_][A-Za-z0-9_]*' || true)
    {
      echo "# Words of the $name reader and its corpus (fuzz/dict/make.sh)."
      printf '%s\n%s\n' "$literals" "$words" | grep -v '^$' | sort -u | sed 's/\\/\\\\/g; s/"/\\"/g; s/.*/"&"/'
      printf '"%s"\n' '=' '\x0A' '\"' '{' '}' ','
    } > "$out"
  fi
  echo "$out: $(grep -vc '^#' "$out") entries"
done
