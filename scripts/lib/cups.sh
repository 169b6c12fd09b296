# SPDX-License-Identifier: Apache-2.0
# A private CUPS server for the printing tests: sourced by scripts/test.
#
# zorv_cups_start starts cupsd in the foreground-style (-f, backgrounded here) with its own
# configuration, spool and a unix socket in a temporary folder, and adds one printer on the
# cups-pdf back end whose output lands in $ZORV_TEST_CUPS_OUT. It exports CUPS_SERVER (the
# socket, for libcups clients), ZORV_TEST_PRINTER and ZORV_TEST_CUPS_OUT.
# zorv_cups_stop stops it and removes everything, and is safe to call twice.
#
# The cups-pdf back end reads its settings only from /etc/cups, so the printer gets its own
# cups-pdf-<name>.conf there, removed again on stop.

zorv_cups_start() {
  [[ -n ${ZORV_CUPS_DIR:-} ]] && return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "cups: the private cupsd needs root; printing tests will fail" >&2
    return 0
  fi
  ZORV_CUPS_DIR=$(mktemp -d /tmp/zorv-cups.XXXXXX)
  chmod 755 "$ZORV_CUPS_DIR"
  local dir=$ZORV_CUPS_DIR
  mkdir -p "$dir"/{spool,cache,state,log,out,ppd}
  chmod 1777 "$dir/out"
  ZORV_CUPS_PRINTER="zorvtest$$"
  cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
WebInterface No
Browsing Off
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/spool
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
Sandboxing Relaxed
User lp
Group lp
SystemGroup root
CONF
  cat >"/etc/cups/cups-pdf-$ZORV_CUPS_PRINTER.conf" <<CONF
Out $dir/out
AnonDirName $dir/out
Label 0
UserUMask 0000
Grp lp
CONF
  /usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
  ZORV_CUPS_PID=$!
  export CUPS_SERVER="$dir/cups.sock"
  local i
  for i in $(seq 1 50); do
    [[ -S $dir/cups.sock ]] && lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
  done
  lpadmin -p "$ZORV_CUPS_PRINTER" -E -v "cups-pdf:/$ZORV_CUPS_PRINTER" \
    -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd 2>/dev/null
  lpadmin -d "$ZORV_CUPS_PRINTER"
  export ZORV_TEST_PRINTER=$ZORV_CUPS_PRINTER ZORV_TEST_CUPS_OUT="$dir/out"
  echo "cups: private cupsd on $CUPS_SERVER, printer $ZORV_TEST_PRINTER" >&2
}

zorv_cups_stop() {
  [[ -z ${ZORV_CUPS_DIR:-} ]] && return 0
  if [[ -n ${ZORV_CUPS_PID:-} ]]; then
    kill "$ZORV_CUPS_PID" 2>/dev/null || true
    wait "$ZORV_CUPS_PID" 2>/dev/null || true
  fi
  rm -f "/etc/cups/cups-pdf-${ZORV_CUPS_PRINTER}.conf"
  rm -rf "$ZORV_CUPS_DIR"
  unset ZORV_CUPS_DIR ZORV_CUPS_PID CUPS_SERVER ZORV_TEST_PRINTER ZORV_TEST_CUPS_OUT
}
