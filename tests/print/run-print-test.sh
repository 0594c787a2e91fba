#!/usr/bin/env bash
# Prints through the print dialog and the print preview on a real printer queue and checks the
# PDFs the queue writes. Starts a CUPS scheduler unless one is running, adds a PDF queue as the
# default printer, runs cases of the print program given as $1, waits for each job, then reads
# the PDF back. Everything it changes on the system (the queue, the default printer, the
# scheduler) is undone at the end.
# $2 chooses the run:
#   (none)     both parts through the print dialog, then a text of several pages through the
#              preview, whose page count must be the printed PDF's;
#   stopped    the queue is stopped while the program prints its one job: the program has to go
#              on at once, and the job has to wait in the queue and print once it is restarted;
#   rejecting  the queue rejects jobs: the program must say so, and nothing may print.
set -uo pipefail
print_program=$1
run=${2:-}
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

for tool in /usr/sbin/cupsd lpadmin lpstat pdftotext pdffonts pdfinfo; do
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

# run_cases CASE...: the named cases of the print program, printing on the queue.
run_cases() {
    HOME=$work/home VELDRASK_TEST_QUEUE=$queue VELDRASK_PAGE_COUNT_FILE=$work/page-count \
        QT_QPA_PLATFORM=offscreen env -u PRINTER -u LPDEST timeout 60 "$print_program" "$@"
}

# Waits until the queue has printed everything, then names the one PDF it wrote since the last
# call in $pdf.
collect_pdf() {
    for _ in $(seq 300); do
        [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && break
        sleep 0.1
    done
    [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] || fail "the job did not finish: $(lpstat -o "$queue")"
    shopt -s nullglob
    local pdfs=("$work"/out/*.pdf)
    shopt -u nullglob
    [ ${#pdfs[@]} -eq 1 ] || fail "expected one PDF from one job, found ${#pdfs[@]}: ${pdfs[*]}"
    pdf=$work/printed-$((++printed)).pdf
    mv "${pdfs[0]}" "$pdf"
}
printed=0

# The PDF holds both parts, in their fonts, 15 mm (42.5 points) from the paper's left and top
# edges: the queue reports no margins.
check_both_parts() {
    local text expected fonts first
    text=$(pdftotext "$pdf" - | grep -v '^\s*$')
    expected=$'tengwar line one\ntengwar line two\ntext line one\ntext line two'
    [ "$text" = "$expected" ] || fail "the PDF reads
$text
instead of
$expected"
    fonts=$(pdffonts "$pdf")
    grep -q 'TengwarQuenya' <<<"$fonts" || fail "the Tengwar font is not in the PDF: $fonts"
    grep -q 'DejaVuSans' <<<"$fonts" || fail "the text font is not in the PDF: $fonts"
    first=$(pdftotext -bbox "$pdf" - | grep -m1 '<word')
    awk -v word="$first" 'BEGIN {
        match(word, /xMin="[0-9.]+"/); x = substr(word, RSTART + 6, RLENGTH - 7)
        match(word, /yMin="[0-9.]+"/); y = substr(word, RSTART + 6, RLENGTH - 7)
        exit !(x > 42 && x < 43.5 && y > 42) }' || fail "the text is not within 15 mm margins: $first"
}

case $run in
stopped)
    cupsdisable "$queue" || fail "cannot stop the queue"
    run_cases printsBothPartsInOneJob || fail "printing on a stopped queue failed"
    sleep 1
    [ "$(lpstat -o "$queue" 2>/dev/null | wc -l)" -eq 1 ] ||
        fail "the job is not waiting in the stopped queue: $(lpstat -o "$queue")"
    cupsenable "$queue" || fail "cannot restart the queue"
    collect_pdf
    check_both_parts
    echo "printed one job on $queue (stopped, then restarted): Tengwar then text, fonts as set"
    ;;
rejecting)
    cupsreject "$queue" || fail "cannot make the queue reject jobs"
    run_cases aRefusedJobIsReported || fail "a refused job was not reported"
    sleep 1
    [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] || fail "a job is in the rejecting queue: $(lpstat -o "$queue")"
    shopt -s nullglob
    pdfs=("$work"/out/*.pdf)
    [ ${#pdfs[@]} -eq 0 ] || fail "the rejecting queue printed: ${pdfs[*]}"
    echo "the rejecting queue $queue printed nothing, and the program said why"
    ;;
*)
    run_cases printsBothPartsInOneJob dropsTheJobWhenTheFontCannotBePrinted ||
        fail "printing through the dialog failed"
    collect_pdf
    check_both_parts
    run_cases previewShowsThePagesThatPrint || fail "printing from the preview failed"
    collect_pdf
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    [ "$pages" = "$(cat "$work/page-count")" ] ||
        fail "the preview showed $(cat "$work/page-count") pages, the queue printed $pages"
    echo "printed one job on $queue: Tengwar then text, fonts as set; then $pages pages from the preview, as it showed them"
    ;;
esac
