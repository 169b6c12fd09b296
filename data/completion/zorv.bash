# SPDX-License-Identifier: Apache-2.0
# bash completion for zorv: its commands, each command's options, and their values (files,
# folders, formats, CUPS printers, and the report names of the store --db names).
# Self-contained: it needs none of bash-completion's helpers.

_zorv_options() {
  local store="--db --user --password"
  local windows="--gui --headless"
  local report="--report --folder --where"
  local pages="--out --format --png --png-prefix --csv-bom --csv-raw"
  case $1 in
    init-store) echo "$store --demo" ;;
    list) echo "$store --names" ;;
    import) echo "$store --folder --replace" ;;
    export) echo "$store --report --folder --out --binary" ;;
    preview) echo "$store $windows --grab $report $pages" ;;
    print | direct-print) echo "$store $windows $report --printer" ;;
    design | layout) echo "$store $windows --grab $report" ;;
    design-file) echo "$store $windows --grab" ;;
    explore) echo "$store $windows --grab" ;;
    grid) echo "$store $windows --grab --sql --columns --widths --store --title --summary $pages" ;;
    merge-sql) echo "--condition" ;;
    eval) ;;
  esac
}

# The report names of the store the line names with --db (else the default store), one a line.
_zorv_report_names() {
  local i db=()
  for ((i = 1; i < ${#COMP_WORDS[@]} - 1; i++)); do
    [[ ${COMP_WORDS[i]} == --db ]] && db=(--db "${COMP_WORDS[i + 1]}")
  done
  "${COMP_WORDS[0]}" list "${db[@]}" --names 2>/dev/null
}

_zorv() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  local global="-h --help --help-all -V --version -q --quiet -v --verbose"
  local commands="init-store list import export preview print direct-print design layout
    design-file explore grid eval merge-sql"
  local IFS=$' \t\n'
  COMPREPLY=()

  local command="" i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      -*) ;;
      *)
        command=${COMP_WORDS[i]}
        break
        ;;
    esac
  done

  case $prev in
    --db | --store | --out | --grab)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
      ;;
    --png)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      return
      ;;
    --format)
      mapfile -t COMPREPLY < <(compgen -W "pdf xlsx csv html" -- "$cur")
      return
      ;;
    --printer)
      mapfile -t COMPREPLY < <(compgen -W "$(lpstat -e 2>/dev/null)" -- "$cur")
      return
      ;;
    --report)
      # Readline quotes what it inserts (spaces, quotes) as it does for file names.
      compopt -o filenames 2>/dev/null
      local names
      names=$(_zorv_report_names)
      local IFS=$'\n'
      mapfile -t COMPREPLY < <(compgen -W "$names" -- "$cur")
      return
      ;;
    --user | --password | --folder | --where | --png-prefix | --sql | --columns | --widths | \
      --title | --summary | --condition)
      return
      ;;
  esac

  if [[ -z $command ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$commands $global" -- "$cur")
  elif [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_zorv_options "$command") -h --help -q --quiet -v --verbose" -- "$cur")
  elif [[ $command == import ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  elif [[ $command == design-file ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(
      compgen -f -X '!*.zrt' -- "$cur"
      compgen -f -X '!*.txt' -- "$cur"
      compgen -d -- "$cur"
    )
  fi
}

complete -F _zorv zorv
