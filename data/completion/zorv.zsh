#compdef zorv
# SPDX-License-Identifier: Apache-2.0
# zsh completion for zorv: its commands, each command's options, and their values (files,
# folders, formats, CUPS printers, and the report names of the store --db names).

# The report names of the store the line names with --db (else the default store).
_zorv_reports() {
  local -a db names
  local i=${words[(I)--db]}
  (( i > 0 )) && db=(--db "${(Q)words[i+1]}")
  names=(${(f)"$(_call_program reports $service list $db --names 2>/dev/null)"})
  _describe -t reports 'report' names
}

_zorv_printers() {
  local -a printers
  printers=(${(f)"$(_call_program printers lpstat -e 2>/dev/null)"})
  _describe -t printers 'printer' printers
}

_zorv() {
  local curcontext=$curcontext state line ret=1
  local -a common store windows grab report pages
  common=(
    '(- *)'{-h,--help}'[show the help and exit]'
    '(-q --quiet -v --verbose)'{-q,--quiet}'[print only results and errors]'
    '(-q --quiet -v --verbose)'{-v,--verbose}'[say where settings and the module came from]'
  )
  store=(
    '--db=[the database holding the report store]:database:_files'
    '--user=[PostgreSQL user name]:user:_users'
    '--password=[PostgreSQL password]:password: '
  )
  windows=(
    '(--headless)--gui[show real windows]'
    '(--gui)--headless[show no windows]'
  )
  grab=('--grab=[write a picture of the window to a PNG file]:picture:_files -g "*.png"')
  report=(
    '--report=[the report name]:report:_zorv_reports'
    '--folder=[the folder key]:folder key: '
    '--where=[an SQL condition the rows must meet as well]:condition: '
  )
  pages=(
    '--out=[write the report to this file (- for standard output)]:file:_files'
    '--format=[the format of --out]:format:(pdf xlsx csv html)'
    '--png=[write each page as a PNG file into this folder]:folder:_files -/'
    '--png-prefix=[name the PNG pages PREFIX-N.png]:prefix: '
    '--csv-bom[begin a CSV file with the UTF-8 byte order mark]'
    '--csv-raw[write CSV cells as printed, formula-like texts too]'
  )

  _arguments -C $common \
    '(- *)--help-all[show the help of every command and exit]' \
    '(- *)'{-V,--version}'[show the version and exit]' \
    '1:command:->command' \
    '*::argument:->argument' && ret=0

  case $state in
    command)
      local -a commands
      commands=(
        'init-store:create the report store tables'
        'list:show the folders and reports'
        'import:store template files'
        'export:write a stored report to a template file'
        'preview:preview a stored report'
        'print:print a stored report'
        'direct-print:print a stored report with no dialog'
        'design:open a stored report in the designer'
        'layout:open a stored report in the designer for its layout'
        'design-file:open a template file in the designer'
        'explore:open the report explorer'
        'grid:print the rows of a query as a table'
        'eval:evaluate report-language expressions'
        'merge-sql:merge a condition into a query'
      )
      _describe -t commands 'zorv command' commands && ret=0
      ;;
    argument)
      curcontext=${curcontext%:*:*}:zorv-$words[1]:
      case $words[1] in
        init-store)
          _arguments $common $store '--demo[add sample tables and reports]' && ret=0 ;;
        list)
          _arguments $common $store '--names[print only the report names]' && ret=0 ;;
        import)
          _arguments $common $store '--folder=[the folder key]:folder key: ' \
            '--replace[overwrite reports of the same name]' '*:template file:_files' && ret=0 ;;
        export)
          _arguments $common $store \
            '--report=[the report name]:report:_zorv_reports' \
            '--folder=[the folder key]:folder key: ' \
            '--out=[the template file to write]:file:_files' \
            '--binary[write the binary form]' && ret=0 ;;
        preview)
          _arguments $common $store $windows $grab $report $pages && ret=0 ;;
        print|direct-print)
          _arguments $common $store $windows $report \
            '--printer=[the CUPS printer]:printer:_zorv_printers' && ret=0 ;;
        design|layout)
          _arguments $common $store $windows $grab $report && ret=0 ;;
        design-file)
          _arguments $common $store $windows $grab \
            '::template file:_files -g "*.(zrt|txt)(-.)"' && ret=0 ;;
        explore)
          _arguments $common $store $windows $grab && ret=0 ;;
        grid)
          _arguments $common $store $windows $grab $pages \
            '--sql=[the query whose rows the grid shows]:query: ' \
            '--columns=[the columns to print, by index]:columns: ' \
            '--widths=[the columns'"'"' widths in pixels]:widths: ' \
            '--store=[the report store the module works in]:database:_files' \
            '--title=[the title above the table]:title: ' \
            '--summary=[the text below the table]:summary: ' && ret=0 ;;
        eval)
          _arguments $common '::expression: ' && ret=0 ;;
        merge-sql)
          _arguments $common '--condition=[the host condition]:condition: ' && ret=0 ;;
      esac
      ;;
  esac
  return ret
}

_zorv "$@"
