#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts CUPS (when it is not running) with a PDF printer "ArkeloPDF" as the
# default printer; its output lands in /var/spool/cups-pdf/ANONYMOUS or the
# user's ~/PDF folder (see /etc/cups/cups-pdf.conf).
set -euo pipefail
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  if command -v systemctl >/dev/null 2>&1 && systemctl is-system-running >/dev/null 2>&1; then
    systemctl start cups || true
  fi
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    mkdir -p /run/cups
    (cupsd >/dev/null 2>&1 || /usr/sbin/cupsd) || true
  fi
  for _ in $(seq 1 100); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.1; done
fi
if ! lpstat -p ArkeloPDF >/dev/null 2>&1; then
  ppd=$(ls /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n1 || true)
  if [ -n "$ppd" ]; then
    lpadmin -p ArkeloPDF -v cups-pdf:/ -E -P "$ppd"
  else
    lpadmin -p ArkeloPDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd || lpadmin -p ArkeloPDF -v cups-pdf:/ -E -m everywhere
  fi
fi
lpadmin -d ArkeloPDF
cupsenable ArkeloPDF 2>/dev/null || true
cupsaccept ArkeloPDF 2>/dev/null || true
lpstat -d
