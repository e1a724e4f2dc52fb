#!/usr/bin/env bash
# Makes the printing tests' real print path ready: starts the CUPS scheduler when it is
# not running (containers have no service manager, so cupsd is started directly) and adds
# the PDF printer queue OrvellaPDF as the default printer. The queue writes every job as a
# PDF file into one folder, which is printed on the last line. Fails, saying why, when any
# step cannot be done: the end-to-end print test would otherwise fail less clearly.
#
# usage: cups-pdf-queue.sh   (as root, or with sudo)
set -euo pipefail

queue=OrvellaPDF
instance=orvella # the backend reads /etc/cups/cups-pdf-<instance>.conf
out_dir=${ORVELLA_CUPS_PDF_DIR:-/var/spool/cups-pdf/orvella}
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
backend=/usr/lib/cups/backend/cups-pdf

fail() {
  echo "cups-pdf-queue: $*" >&2
  exit 1
}

if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
else
  command -v sudo >/dev/null || fail "not root and no sudo: cannot configure CUPS"
  SUDO=(sudo)
fi

for tool in cupsd lpadmin lpstat; do
  command -v "$tool" >/dev/null || [[ -x /usr/sbin/$tool ]] ||
    fail "$tool is missing: install the package cups (scripts/install-deps.sh)"
done
[[ -e $backend ]] || fail "$backend is missing: install printer-driver-cups-pdf"
[[ -r $ppd ]] || fail "$ppd is missing: install printer-driver-cups-pdf"
export PATH=$PATH:/usr/sbin

# Our own configuration for the backend, so the system's cups-pdf.conf stays as it is.
# Every user's jobs land in one folder, labelled with the job number so that none
# overwrites another, and readable by the test that looks for them. Ghostscript keeps
# each page as it was sent: its default turns pages by the direction of their text, and
# the PDF would then no longer show what a printer gets.
conf=$(mktemp)
cat >"$conf" <<EOF
Out $out_dir
Label 1
UserUMask 0022
Grp lpadmin
GSCall %s -q -dCompatibilityLevel=%s -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="%s" -dAutoRotatePages=/None -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode -dPDFSETTINGS=/prepress -c -f %s
EOF
"${SUDO[@]}" install -m 0644 "$conf" /etc/cups/cups-pdf-$instance.conf
rm -f "$conf"
"${SUDO[@]}" mkdir -p "$out_dir"
"${SUDO[@]}" chmod 1777 "$out_dir"

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  "${SUDO[@]}" mkdir -p /run/cups
  "${SUDO[@]}" cupsd || fail "cupsd did not start (see /var/log/cups/error_log)"
  for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.2
  done
  lpstat -r 2>/dev/null | grep -q "is running" ||
    fail "the CUPS scheduler is not answering (see /var/log/cups/error_log)"
fi

# lpadmin warns that printer drivers are deprecated; the PDF backend still needs one.
# The backend takes PostScript; the cairo renderer keeps the fonts as TrueType, so the
# text of the PDF that comes out can be read back (the default makes glyph pictures).
"${SUDO[@]}" lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd" \
  -o printer-is-shared=false -o pdftops-renderer-default=pdftocairo 2>/dev/null ||
  fail "lpadmin could not add the queue $queue"
"${SUDO[@]}" lpadmin -d "$queue" || fail "lpadmin could not make $queue the default printer"
lpstat -p "$queue" 2>/dev/null | grep -q "enabled" || fail "the queue $queue is not enabled"

echo "$out_dir"
