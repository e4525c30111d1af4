// The CSV table for spreadsheets: UTF-8, one row per person, RFC 4180
// quoting, and names that a spreadsheet would run as a formula defused.
#pragma once

#include "Personen.h"

#include <QByteArray>
#include <QChar>
#include <QString>

namespace kelmo::bericht {

// One text field: a leading = + - @ (or tab, carriage return) gets an
// apostrophe in front, so no spreadsheet runs it as a formula; a field with
// the separator, a quote or a line break is quoted, quotes doubled.
QString CsvFeld(const QString& text, QChar trenner);
// A file's name as a field, shown as the messages show it (Lesbar): every
// table names files alike, and one that is no UTF-8 keeps its bytes apart.
QString CsvDatei(const QString& datei, QChar trenner);

// A figure with `stellen` decimals as a spreadsheet of that separator reads
// it: "57,8" beside ';', "57.8" beside ','.
QString CsvZahl(double wert, int stellen, QChar trenner);

// The header row and one person's row, each ending in CRLF. With
// `anonymNummer` n > 0 the row names "Person n" and no file. After the nine
// categories their mean, the overall value.
QByteArray CsvKopf(QChar trenner);
QByteArray CsvZeile(const Person& person, QChar trenner, int anonymNummer = 0);

}  // namespace kelmo::bericht
