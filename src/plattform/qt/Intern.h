// What the Qt implementation's files share among themselves.
#pragma once

#include "Dateien.h"

#include <QString>

#include <filesystem>
#include <string>
#include <system_error>

namespace kelmo {

// A name as the programs hand it over (its bytes, see DateinameBytes) as a
// path of the standard library, which takes the bytes as they are where a
// name is bytes. (Where names are UTF-16, as on Windows, the bytes' UTF-8
// would have to be read as such: std::u8string.) Qt's file classes take a
// name as text and cannot name a file whose name is no UTF-8; the standard
// library's can, and serve wherever they suffice.
inline std::filesystem::path PfadVon(const std::string& name) { return std::filesystem::path(name); }
inline QString QtName(const std::string& name) { return DateinameText(name); }

// The error number (errno's numbers, <cerrno>) of an error the standard
// library reports; EIO for one that has none.
int FehlernummerVon(const std::error_code& fehler);

// Why a file could not be opened or made where Qt tells no reason: the
// first error the path shows (a missing folder, a part that is no folder,
// a name too long), else EACCES for a name that exists or whose folder
// this user may not write, else EIO.
int OeffnenFehler(const std::string& name, bool neu);

// The running user's id as Qt tells owners (QFileInfo::ownerId), read off
// a file of its own; the same value for every file on systems whose files
// have no owners.
unsigned EigeneNutzerkennung();

// Writes `inhalt` as the file `name` that only the running user may read
// and write, from its first byte on; whole or not at all, a link of that
// name replaced. False with `fehler` set.
bool PrivatAusgeben(const std::string& name, const std::string& inhalt, int& fehler);

}  // namespace kelmo
