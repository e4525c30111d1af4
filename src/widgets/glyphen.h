// The standard button glyphs, drawn here: 18 x 18 pixels, with a greyed
// picture for the disabled state.
#pragma once

#include <QIcon>

namespace kelmo {

constexpr int GlyphGroesse = 18;

QIcon GlyphOk();          // green check mark
QIcon GlyphAbbrechen();   // red cross
QIcon GlyphSchliessen();  // open door with an arrow
QIcon GlyphTuer();        // exit door of "B&eenden"

}  // namespace kelmo
