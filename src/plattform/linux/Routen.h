// The kernel's routing table as Linux shows it in /proc/net/route.
#pragma once

#include <string>
#include <string_view>

namespace kelmo {

// The interface of the default route in `tabelle` (the text of
// /proc/net/route): of the routes to 0.0.0.0/0 that are up and not
// refused, the one of the smallest metric, the first of equals. Empty when
// there is none.
std::string StandardrouteAus(std::string_view tabelle);

}  // namespace kelmo
