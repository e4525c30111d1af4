// Window snapshots as JPEG files.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace kelmo {

// Takes the picture of the foreground window (the caller's own), less
// `crop` rows at the bottom, into the window's hidden snapshot bitmap and
// writes it as a JPEG file. A failure has already been shown to the user
// ("Datei %s kann nicht erstellt werden.", "JPEG-Fehler #%d.") when this
// returns false; the caller then skips the rest of its handler.
bool AufnahmeSpeichern(QWidget* fenster, std::uint16_t crop, const QString& dateiname);

}  // namespace kelmo
