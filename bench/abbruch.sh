#!/usr/bin/env bash
# How soon Ctrl+C (SIGINT) and SIGTERM end a run of KELMOBericht on a busy
# machine, without a display: `stress-ng --cpu LAST` (default 2 workers)
# runs beside it; with KERNE (a CPU list such as 0,1) both are held to those
# cores, a small machine on a large one.
#  1. N runs (default 70) of the full report of 300 generated people with
#     the table, each sent SIGINT or SIGTERM (in turn) at a random moment
#     within a run's length, so that signals land in every stage: reading,
#     setting and painting the pages, libqpdf's finish, the safe writer.
#  2. 10 runs whose table waits for a FIFO no reader opens, and 10 whose
#     report waits on a pipe nobody empties, each signalled once it waits.
# The time is taken from sending the signal to the end of the process (its
# exit status collected); each run must end with 130 or 143 (or have
# finished before its signal came, which is counted apart). Prints the
# median, the 95th percentile, the maximum and how many took longer than a
# tenth of a second.
#   bench/abbruch.sh [BUILD_DIR] [N] [LAST] [KERNE]
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
# The data files' records from tests/support/satzdatei.py.
export PYTHONPATH="$wurzel/tests/support${PYTHONPATH:+:$PYTHONPATH}"
bau=$(cd "${1:-$wurzel/build}" && pwd)
laeufe=${2:-70}
last=${3:-2}
kerne=()
[[ -n ${4:-} ]] && kerne=(taskset -c "$4")
bericht=$bau/src/berichtprogramm/KELMOBericht
[[ -x $bericht ]] || { echo "build first: ./scripts/build.sh $bau" >&2; exit 1; }

arbeit=$(mktemp -d)
stress=
trap '[[ -n $stress ]] && kill "$stress" 2>/dev/null; rm -rf "$arbeit"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export HOME=$arbeit XDG_RUNTIME_DIR=$arbeit/laufzeit
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$arbeit"

if (( last > 0 )); then
  "${kerne[@]}" stress-ng --cpu "$last" --quiet &
  stress=$!
fi
echo "abbruch: $laeufe runs, beside stress-ng --cpu $last${4:+ on cores $4}; load $(cut -d' ' -f1-3 /proc/loadavg)"

"${kerne[@]}" /usr/bin/python3 - "$bericht" "$laeufe" <<'PY'
import fcntl, os, random, signal, statistics, subprocess, sys, termios, time
from satzdatei import satz

programm, laeufe = sys.argv[1], int(sys.argv[2])
random.seed(25)
os.mkdir('daten')
for i in range(300):
    antworten = [random.randint(-1, 4) for _ in range(54)]
    with open(f'daten/Person {i:03d}.dat', 'wb') as f:
        f.write(satz(antworten))
dateien = sorted(os.path.join('daten', d) for d in os.listdir('daten'))
bericht = ['--pdf', 'bericht.pdf', '--csv', 'tabelle.csv', *dateien]
os.mkfifo('ohne-leser.csv')

def starten(argumente, ausgabe=subprocess.DEVNULL):
    return subprocess.Popen([programm, '-q', *argumente], stdin=subprocess.DEVNULL, stdout=ausgabe,
                            stderr=subprocess.DEVNULL)

def beenden(lauf, name):
    """Sends the signal and returns the seconds until the process has ended, or None when it had ended before."""
    nummer = getattr(signal, 'SIG' + name)
    if lauf.poll() is not None:
        return None
    start = time.monotonic()
    lauf.send_signal(nummer)
    status = lauf.wait()
    dauer = time.monotonic() - start
    if status == 0:
        return None  # finished just before the signal
    assert status == 128 + nummer, (name, status)
    return dauer

# A run's length, which the moments are drawn from.
start = time.monotonic()
assert starten(bericht).wait() == 0
laenge = time.monotonic() - start
print(f'one run: {laenge:.2f} s')

zeiten, zuSpaet = {'Lauf': [], 'FIFO': [], 'Rohr': []}, 0
for i in range(laeufe):
    name = 'INT' if i % 2 == 0 else 'TERM'
    lauf = starten(bericht)
    time.sleep(random.uniform(0, laenge))
    dauer = beenden(lauf, name)
    if dauer is None:
        zuSpaet += 1
    else:
        zeiten['Lauf'].append(dauer)

def warten(bedingung):
    while not bedingung():
        time.sleep(0.001)

for i in range(10):
    name = 'INT' if i % 2 == 0 else 'TERM'
    lauf = starten(['--pdf', 'bericht.pdf', '--csv', 'ohne-leser.csv', *dateien[:20]])
    warten(lambda: open(f'/proc/{lauf.pid}/wchan').read() == 'wait_for_partner')
    zeiten['FIFO'].append(beenden(lauf, name))
    leser, schreiber = os.pipe()
    lauf = starten(['--nur-gruppe', '--pdf', '-', *dateien], schreiber)
    os.close(schreiber)
    voll = fcntl.fcntl(leser, 1032)  # F_GETPIPE_SZ
    warten(lambda: int.from_bytes(fcntl.ioctl(leser, termios.FIONREAD, b'\0' * 4), 'little') >= voll)
    zeiten['Rohr'].append(beenden(lauf, name))
    os.close(leser)

for art, werte in zeiten.items():
    werte.sort()
    p95 = werte[min(len(werte) - 1, int(0.95 * len(werte)))]
    ueber = sum(1 for w in werte if w > 0.1)
    print(f'{art:5} {len(werte):3} signals: median {statistics.median(werte) * 1000:.1f} ms, '
          f'95th percentile {p95 * 1000:.1f} ms, maximum {werte[-1] * 1000:.1f} ms, over 0.1 s: {ueber}')
print(f'finished before the signal: {zuSpaet}')
PY
echo "load at the end $(cut -d' ' -f1-3 /proc/loadavg)"
