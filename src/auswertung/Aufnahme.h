// Window snapshots as JPEG files.
#pragma once

#include <QString>
#include <cstdint>

class QImage;
class QWidget;

namespace kelmo {

// Fills `bild` with the picture of the foreground window of this program:
// its outer rectangle, title bar and frame included, as it is on the screen,
// less `crop` rows at the bottom. A crop of the whole height or more leaves
// a picture without rows. Without a foreground window the picture is empty.
void FensterAufnahme(QImage& bild, std::uint16_t crop);

// Takes the picture of the foreground window (the caller's own), less
// `crop` rows at the bottom, into the window's hidden snapshot bitmap and
// writes it as a JPEG file. A failure has already been shown to the user
// ("Datei %s kann nicht erstellt werden.", "JPEG-Fehler #%d.") when this
// returns false; the caller then skips the rest of its handler.
bool AufnahmeSpeichern(QWidget* fenster, std::uint16_t crop, const QString& dateiname);

}  // namespace kelmo
