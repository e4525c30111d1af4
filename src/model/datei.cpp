/*
 * Compares files by the device and inode stat reports, not by their spelling.
 */
#include "datei.h"

#include <sys/stat.h>

namespace kelmo {

std::optional<DateiKennung> KennungVon(const std::string& name)
{
    struct stat st{};
    if (name.empty() || ::stat(name.c_str(), &st) != 0)
        return std::nullopt;
    return DateiKennung{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool DieselbeDatei(const std::string& a, const std::string& b)
{
    const auto ka = KennungVon(a);
    // Two empty optionals compare equal, so ka must hold a value first.
    return ka && ka == KennungVon(b);
}

}  // namespace kelmo
