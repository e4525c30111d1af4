// What the Linux implementation's files share among themselves.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelmo {

// Writes every byte, retried after an interruption unless the run is
// cancelled (AbbruchSignal(), errno EINTR); false with errno set. Adds the
// bytes the system took to `geschrieben`, where given.
bool AllesSchreiben(int fd, const void* daten, std::size_t anzahl, std::uint64_t* geschrieben = nullptr);

}  // namespace kelmo
