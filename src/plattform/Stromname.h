// Names that stand for a stream the program inherited rather than for a
// file, shared by both implementations of the safe writer.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace kelmo {

// The descriptor a name for an inherited stream stands for ("-" and
// "/dev/stdout" for 1, "/dev/stderr" for 2, "/dev/fd/N", "/proc/self/fd/N"),
// or -1.
inline int StromNummer(const std::string& name)
{
    if (name == "-" || name == "/dev/stdout")
        return 1;
    if (name == "/dev/stderr")
        return 2;
    for (const std::string_view praefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (name.size() <= praefix.size() || name.compare(0, praefix.size(), praefix) != 0)
            continue;
        int nummer = -1;
        const char* anfang = name.data() + praefix.size();
        const char* ende = name.data() + name.size();
        const auto [rest, fehler] = std::from_chars(anfang, ende, nummer);
        return fehler == std::errc() && rest == ende && *anfang != '+' ? nummer : -1;
    }
    return -1;
}

}  // namespace kelmo
