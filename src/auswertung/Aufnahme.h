// Window snapshots as JPEG files.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace kelmo {

// Takes the picture of the foreground window of this program (or, without
// one, the caller's own) into the window's hidden snapshot bitmap: its outer
// rectangle, title bar and frame included, as it is on the screen, less
// `crop` rows (the window's pixels) at the bottom. On a scaled screen the
// picture has the screen's own pixels and the crop grows with the window's
// content; a crop of the whole height or more leaves a picture without rows.
// Then writes it as a JPEG file: a temporary file in the same folder takes the
// name once the picture is whole, so a link of that name is replaced and
// never written through. A failure has already been shown to the user
// ("Datei %s kann nicht erstellt werden.", "... kann nicht geschrieben
// werden.", "JPEG-Fehler #%d.", naming the file as `dateiname` does) when
// this returns false; an earlier picture of that name is then left as it
// was. The caller skips the rest of its handler. A name without a folder
// goes into `ordner`, or, when that is empty, into the working folder.
bool AufnahmeSpeichern(QWidget* fenster, std::uint16_t crop, const QString& dateiname,
                       const QString& ordner = QString());

}  // namespace kelmo
