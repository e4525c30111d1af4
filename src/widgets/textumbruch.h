// Long texts made to fit a message box: places where a line may break, and
// the middle of an overlong name cut out.
#pragma once

#include <QString>

namespace kelmo {

// The text as the message boxes show it: a line may break after a path
// separator and inside any run of more than 30 characters without a blank,
// so a long file name shows whole instead of being cut at the box's edge.
QString Umbrechbar(const QString& text);
// The text with the middle of every run of more than `hoechstens`
// characters without a blank (a very long file name) cut out and replaced
// by "…", so that a message box stays within the screen.
QString OhneUeberlaenge(const QString& text, int hoechstens);

}  // namespace kelmo
