// The system's errors as the programs tell them, for both implementations:
// the numbers are errno's (<cerrno>), which the Qt implementation uses as
// well.
#include "Dateien.h"

#include <cerrno>
#include <cstring>

namespace kelmo {

Fehlerart FehlerartVon(int fehler)
{
    switch (fehler) {
    case ENOENT:
        return Fehlerart::Fehlt;
    case EACCES:
    case EPERM:
        return Fehlerart::KeineBerechtigung;
    case ENOTDIR:
        return Fehlerart::PfadteilKeinOrdner;
    case ELOOP:
        return Fehlerart::ZuVieleVerweise;
    case ENAMETOOLONG:
        return Fehlerart::NameZuLang;
    case ENOSPC:
        return Fehlerart::KeinPlatz;
#ifdef EDQUOT  // not every C library knows disk quotas
    case EDQUOT:
        return Fehlerart::KontingentErschoepft;
#endif
    case EFBIG:
        return Fehlerart::ZuGross;
    case EROFS:
        return Fehlerart::NurLesbaresDateisystem;
    case EISDIR:
        return Fehlerart::IstOrdner;
    case EIO:
        return Fehlerart::EinAusgabe;
    case EBADF:
        return Fehlerart::KeinKanal;
    case EPIPE:
        return Fehlerart::LeserFort;
    default:
        return Fehlerart::Andere;
    }
}

std::string Fehlerbeschreibung(int fehler) { return std::strerror(fehler); }

}  // namespace kelmo
