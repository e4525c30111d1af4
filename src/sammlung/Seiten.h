// The participants' pages: plain HTML forms in German, no script, every
// text from outside escaped. The server adds the headers.
#pragma once

#include "kelmoGLOBAL.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace kelmo::sammlung {

// Text as HTML text or attribute value: & < > " ' written as entities.
QString Html(const QString& text);

// Where the participant's pages live: the collection's path "/KEY/" and
// the participant's continuation path "/KEY/p/TOKEN/" with the whole
// address to bookmark.
struct Wege {
    QString sammlung;
    QString teilnehmer;
    QString lesezeichen;
};

// The first page: what the questionnaire is, and the name. `fehler`: why
// the name typed (`eingabe`) was refused; `bisher`: the name of the person
// this browser began as, offered to go on with.
QByteArray Startseite(const Wege& wege, const QString& eingabe, const QString& fehler,
                      const std::optional<QString>& bisher);

// One page of a part: its nine statements, each a group of five answers.
QByteArray Fragenseite(const Wege& wege, const QString& name, int teil, int seite, const TAntwortSatz& satz,
                       const QByteArray& formular);

// The end: thanks, how many were answered, and with `prozent` the nine
// category percentages as the evaluation scores them.
QByteArray Dankeseite(const Wege& wege, const QString& name, const TAntwortSatz& satz,
                      const std::optional<std::array<double, AnzahlBereiche>>& prozent);

// An error with its explanation, and a way back where there is one;
// `sammlung` as in Wege.
QByteArray Fehlerseite(const QString& sammlung, const QString& titel, const QString& text,
                       const QString& zurueck = QString(), const QString& zurueckText = QString());

// The one style sheet.
QByteArray Stil();

// The icon of the pages (PNG).
QByteArray Symbol();

}  // namespace kelmo::sammlung
