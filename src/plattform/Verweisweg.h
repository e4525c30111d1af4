// The walk along the links of a name that both implementations of
// VerweisenFolgen (SichereAusgabe.h) share; each judges and reads a link
// with its own system's calls.
#pragma once

#include <algorithm>
#include <cerrno>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace kelmo {

// The name is walked part by part as the kernel walks it, each link met on
// the way (in the middle of the name, at its end, or inside what a link
// names) replaced by what it names. istVerweis(pfad): whether `pfad` is a
// link (false when nothing is there); inhalt(pfad, ordner, fehler): what the
// link `pfad` in the folder `ordner` names, or nullopt with `fehler` set
// when it must not be followed or cannot be read. See VerweisenFolgen for
// the result.
template <typename IstVerweis, typename Inhalt>
std::optional<std::string> VerweisenFolgenMit(const std::string& name, int& fehler, IstVerweis istVerweis,
                                              Inhalt inhalt)
{
    // `weg` is the part walked so far and holds no link: ".." in it then
    // goes up from the folder a link led to, as it does for the kernel.
    std::deque<std::string> rest;
    const auto vorn = [&rest](std::string_view pfad) {
        std::deque<std::string> teile;
        for (std::size_t anfang = 0; anfang <= pfad.size();) {
            const std::size_t ende = std::min(pfad.find('/', anfang), pfad.size());
            if (ende > anfang)
                teile.emplace_back(pfad.substr(anfang, ende - anfang));
            anfang = ende + 1;
        }
        rest.insert(rest.begin(), teile.begin(), teile.end());
    };
    if (name.empty())
        return name;
    vorn(name);
    std::string weg = name.front() == '/' ? "/" : "";
    const auto dazu = [&weg](const std::string& teil) {
        return weg.empty() ? teil : weg.back() == '/' ? weg + teil : weg + "/" + teil;
    };
    bool gefolgt = false;
    int verweise = 0;
    while (!rest.empty()) {
        const std::string teil = std::move(rest.front());
        rest.pop_front();
        if (teil == ".")
            continue;
        const std::string pfad = dazu(teil);
        // The process's own descriptors (/dev/stdout, /dev/fd/N, however
        // spelt or linked to): named as such, not as the file each was
        // opened on, which is what their links in /proc name.
        if (weg == "/proc" && (teil == "self" || teil == "thread-self") && rest.size() == 2 && rest.front() == "fd")
            return "/proc/self/fd/" + rest.back();
        if (teil == ".." || !istVerweis(pfad)) {
            // No link, or nothing there (yet): a file not there yet is
            // created by the caller, anything else fails where it is used.
            weg = pfad;
            continue;
        }
        if (++verweise > 40) {
            fehler = ELOOP;
            return std::nullopt;
        }
        const auto ziel = inhalt(pfad, weg.empty() ? std::string(".") : weg, fehler);
        if (!ziel)
            return std::nullopt;
        if (ziel->front() == '/')
            weg.assign(1, '/');  // not = "/": GCC 12 warns of an overlap it imagines (-Wrestrict)
        vorn(*ziel);
        gefolgt = true;
    }
    // Without a link the name is given back as it was written.
    if (!gefolgt)
        return name;
    return weg.empty() ? std::string(".") : weg;
}

// Where an output of the name goes, by `folgen` (VerweisenFolgen of the
// implementation): every link on the way judged, a link of the name itself
// followed, or (`eigenenErsetzen`, the pictures) kept to be replaced
// itself. nullopt with `fehler` set as `folgen` sets it.
template <typename Folgen>
std::optional<std::string> AusgabezielMit(const std::string& name, bool eigenenErsetzen, int& fehler, Folgen folgen)
{
    if (!eigenenErsetzen)
        return folgen(name, fehler);
    const std::size_t schnitt = name.find_last_of('/');
    const std::string ordner = schnitt == std::string::npos ? "." : schnitt == 0 ? "/" : name.substr(0, schnitt);
    auto ziel = folgen(ordner, fehler);
    if (ziel)
        *ziel += (ziel->ends_with('/') ? "" : "/") + name.substr(schnitt == std::string::npos ? 0 : schnitt + 1);
    return ziel;
}

}  // namespace kelmo
