#!/usr/bin/env bash
# Prints through the print dialog on a real printer queue and checks the PDF the queue writes.
# Starts a CUPS scheduler unless one is running, adds a PDF queue as the default printer, runs
# the print program given as $1, waits for the job, then reads the PDF back. Everything it
# changes on the system (the queue, the default printer, the scheduler) is undone at the end.
# With "stopped" as $2 the queue is stopped while the program prints its one job: the program
# has to go on at once, and the job has to wait in the queue and print once it is restarted.
set -uo pipefail
print_program=$1
stopped=${2:-}
queue=VeldraskTestPDF
work=$(mktemp -d /tmp/veldrask-print.XXXXXX)
config=/etc/cups/cups-pdf-veldrask-test.conf
started_pid=
previous_default=

fail() {
    echo "PRINT TEST FAILED: $*" >&2
    exit 1
}

cleanup() {
    lpadmin -x "$queue" 2>/dev/null
    [ -n "$previous_default" ] && lpadmin -d "$previous_default" 2>/dev/null
    rm -f "$config"
    if [ -n "$started_pid" ]; then
        kill "$started_pid" 2>/dev/null
        wait "$started_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

for tool in /usr/sbin/cupsd lpadmin lpstat pdftotext pdffonts; do
    command -v "$tool" >/dev/null || fail "$tool is missing (packages cups, printer-driver-cups-pdf, poppler-utils)"
done
[ -e /usr/lib/cups/backend/cups-pdf ] || fail "the cups-pdf backend is missing (printer-driver-cups-pdf)"
[ "$(id -u)" -eq 0 ] || fail "setting up a printer queue needs root"
# The queue and the default printer are the machine's: two test runs at once take turns.
exec {lock_fd}>/tmp/veldrask-print-test.lock
flock -w 600 "$lock_fd" || fail "another print test holds the printer set-up"

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    /usr/sbin/cupsd -f >"$work/cupsd.log" 2>&1 &
    started_pid=$!
    for _ in $(seq 100); do
        lpstat -r 2>/dev/null | grep -q 'is running' && break
        kill -0 "$started_pid" 2>/dev/null || fail "the CUPS scheduler could not be started: $(cat "$work/cupsd.log")"
        sleep 0.1
    done
    lpstat -r 2>/dev/null | grep -q 'is running' || fail "the CUPS scheduler does not answer"
fi
previous_default=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')

mkdir -p "$work/out" "$work/home" && chmod 1777 "$work/out"
# The queue's own configuration: cups-pdf reads cups-pdf-<name>.conf for cups-pdf:/<name>.
printf 'Out %s\nLabel 1\nTitlePref 1\n' "$work/out" >"$config"
lpadmin -p "$queue" -E -v cups-pdf:/veldrask-test -m lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd \
    -o pdftops-renderer-default=pdftocairo || fail "cannot add the PDF printer queue"
lpadmin -d "$queue" || fail "cannot make the PDF queue the default printer"

if [ -n "$stopped" ]; then
    cupsdisable "$queue" || fail "cannot stop the queue"
    HOME=$work/home VELDRASK_TEST_QUEUE=$queue QT_QPA_PLATFORM=offscreen \
        env -u PRINTER -u LPDEST timeout 60 "$print_program" printsBothPartsInOneJob ||
        fail "printing on a stopped queue failed"
    sleep 1
    [ "$(lpstat -o "$queue" 2>/dev/null | wc -l)" -eq 1 ] ||
        fail "the job is not waiting in the stopped queue: $(lpstat -o "$queue")"
    cupsenable "$queue" || fail "cannot restart the queue"
else
    HOME=$work/home VELDRASK_TEST_QUEUE=$queue QT_QPA_PLATFORM=offscreen \
        env -u PRINTER -u LPDEST "$print_program" || fail "printing through the dialog failed"
fi

for _ in $(seq 300); do
    [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && break
    sleep 0.1
done
[ -z "$(lpstat -o "$queue" 2>/dev/null)" ] || fail "the job did not finish: $(lpstat -o "$queue")"

shopt -s nullglob
pdfs=("$work"/out/*.pdf)
[ ${#pdfs[@]} -eq 1 ] || fail "expected one PDF from one job, found ${#pdfs[@]}: ${pdfs[*]}"
pdf=${pdfs[0]}
text=$(pdftotext "$pdf" - | grep -v '^\s*$')
expected=$'tengwar line one\ntengwar line two\ntext line one\ntext line two'
[ "$text" = "$expected" ] || fail "the PDF reads
$text
instead of
$expected"
fonts=$(pdffonts "$pdf")
grep -q 'TengwarQuenya' <<<"$fonts" || fail "the Tengwar font is not in the PDF: $fonts"
grep -q 'DejaVuSans' <<<"$fonts" || fail "the text font is not in the PDF: $fonts"
echo "printed one job on $queue${stopped:+ (stopped, then restarted)}: $(basename "$pdf"), Tengwar then text, fonts as set"
