// File rules every program shares: which file a name means.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelmo {

// A file as the system tells files apart: its device and inode.
struct DateiKennung {
    std::uint64_t geraet = 0, knoten = 0;
    bool operator==(const DateiKennung&) const = default;
};

// The file a name means, after following links; nullopt when there is none
// (or it cannot be looked at).
std::optional<DateiKennung> KennungVon(const std::string& name);

// Both names exist and mean the same file, however they are spelt: another
// path, a link, a hard link.
bool DieselbeDatei(const std::string& a, const std::string& b);

}  // namespace kelmo
