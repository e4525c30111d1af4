// The safe output writer on a large output: MB megabytes handed over in
// pieces of PIECE bytes, as a PDF or CSV writer hands them over.
//   ausgabe_bench NAME MB PIECE
// Prints the milliseconds from opening to the committed output and the
// program's peak memory in KiB.
#include "SichereAusgabe.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    const long megabytes = std::atol(argv[2]);
    const std::size_t stueck = std::strtoul(argv[3], nullptr, 10);
    std::vector<unsigned char> daten(stueck);
    for (std::size_t i = 0; i < stueck; ++i)
        daten[i] = static_cast<unsigned char>(i * 31);
    const std::size_t anzahl = static_cast<std::size_t>(megabytes) * 1024 * 1024 / stueck;

    const auto anfang = std::chrono::steady_clock::now();
    kelmo::SichereAusgabe aus;
    bool ok = aus.oeffnen(argv[1], kelmo::SichereAusgabe::Verweis::Folgen, kelmo::SichereAusgabe::Strom::Schreiben);
    for (std::size_t i = 0; ok && i < anzahl; ++i)
        ok = aus.schreiben(daten.data(), stueck);
    ok = ok && aus.abschliessen();
    const auto ende = std::chrono::steady_clock::now();
    if (!ok)
        return 1;
    rusage nutzung{};
    ::getrusage(RUSAGE_SELF, &nutzung);
    std::fprintf(stderr, "%.1f %ld\n", std::chrono::duration<double, std::milli>(ende - anfang).count(), nutzung.ru_maxrss);
    return 0;
}
