// Faults of the system made to order in a test's helper process: from the
// call on, the process's system calls fail as the named ones would on a
// broken or unusual file system. Each needs PR_SET_NO_NEW_PRIVS, so call it
// only in a helper started for the purpose, never in the test itself.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <initializer_list>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <vector>

namespace kelmo::test {

inline bool FilterLaden(std::vector<sock_filter> filter)
{
    sock_fprog programm{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programm) == 0;
}

// Every call of the given numbers ends as `antwort` says (a SECCOMP_RET_
// value: an error, or the end of the process).
inline bool AufrufeBeantworten(std::initializer_list<int> nummern, unsigned antwort)
{
    std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    const auto anzahl = static_cast<unsigned char>(nummern.size());
    unsigned char rest = anzahl;
    for (const int nummer : nummern) {
        // A match jumps past the remaining checks and the "allow" to the error.
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(nummer), rest, 0));
        --rest;
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, antwort));
    return FilterLaden(filter);
}

// Every call of the given numbers fails with `fehler`.
inline bool AufrufeScheitern(std::initializer_list<int> nummern, int fehler)
{
    return AufrufeBeantworten(nummern, SECCOMP_RET_ERRNO | (static_cast<unsigned>(fehler) & SECCOMP_RET_DATA));
}

// The process is killed at the first call of the given numbers, as by
// SIGKILL at that moment.
inline bool AufrufeToedlich(std::initializer_list<int> nummern)
{
    return AufrufeBeantworten(nummern, SECCOMP_RET_KILL_PROCESS);
}

// Unnamed temporary files are refused as by a file system that has none.
inline bool OhneUnbenannteDateien()
{
    constexpr unsigned bit = O_TMPFILE & ~O_DIRECTORY;
    return FilterLaden({
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        // The flags of openat, the low half on a little-endian machine.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args) + 2 * sizeof(std::uint64_t)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, bit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    });
}

}  // namespace kelmo::test
