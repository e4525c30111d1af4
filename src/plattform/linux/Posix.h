// What the Linux implementation's files share among themselves.
#pragma once

#include <cstddef>

namespace kelmo {

// Writes every byte, retried after an interruption; false with errno set.
bool AllesSchreiben(int fd, const void* daten, std::size_t anzahl);

}  // namespace kelmo
