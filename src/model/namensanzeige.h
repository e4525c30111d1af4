// File names as the programs show them to people: made harmless, quoted,
// and the one message for a file dialog's choice that names no single file.
// Shared by every program, so that a name reads the same everywhere.
#pragma once

#include <QString>
#include <QStringList>

namespace kelmo {

// A name as it may be shown, in messages, window texts and on the pages:
// control and format characters (terminal escape sequences, line breaks,
// right-to-left overrides), blanks other than the plain one and characters
// without a glyph written as \n, \t, \e, \x07, \u202E or \U000E0001, a byte
// of the file name that is no UTF-8 (see DateinameText) as \xFC, a
// backslash doubled. So a file name can never steer a terminal or turn the
// text around it, and two different names never give the same text.
QString Lesbar(const QString& name);

// A file name in a message: „name“, made readable as above.
QString InAnfuehrung(const QString& name);

// Why a choice of a file dialog cannot be taken: it shows several files (or
// folders: `was` is "Dateien" or "Ordner") as `namen` (already quoted),
// since their names are no UTF-8, and DateinameAusQt cannot tell which one
// was meant. `ausweg` ends the advice to rename them: " oder auf der
// Befehlszeile angeben (KELMOBericht --help)", or nothing.
QString UnklareWahlText(const QStringList& namen, const QString& was = QStringLiteral("Dateien"),
                        const QString& ausweg = QString());

}  // namespace kelmo
