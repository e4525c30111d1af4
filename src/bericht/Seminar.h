// The seminar a report belongs to, as the coach names it: a title, the
// trainer and a logo, printed in every page's header and on every first
// page. The coach's text is printed as text, never read as markup.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace kelmo::bericht {

struct Seminar {
    QString titel;    // "Zeitmanagement-Seminar März 2024"
    QString trainer;  // the trainer's name
    QImage logo;      // null: none

    bool leer() const { return titel.trimmed().isEmpty() && trainer.trimmed().isEmpty() && logo.isNull(); }
};

// The coach's text on one line: a line break or any other control or
// format character becomes a blank, the ends trimmed.
QString AufEinerZeile(QString text);

// Reads a logo: a PNG or JPEG picture, checked by its content, not its
// name. Returns the German reason when it cannot be used (then `logo` is
// untouched): not there, not readable, another kind of picture, damaged,
// or absurdly large.
std::optional<QString> LogoLaden(const QString& datei, QImage& logo);

}  // namespace kelmo::bericht
