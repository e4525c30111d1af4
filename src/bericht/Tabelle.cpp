/*
 * Builds the header and the person rows of the table as lists of fields in one column order: file,
 * name, two part flags, the categories, the overall value, the statements. Texts are escaped one
 * by one and only then joined to a UTF-8 row, so a column added to the header needs its match at
 * the same place in the row.
 */
#include "Tabelle.h"

#include "Meldungen.h"
#include "PdfKennzahlen.h"

#include <QLocale>
#include <QStringList>

namespace kelmo::bericht {

namespace {

// Joins the fields as they are: a text that has not gone through CsvFeld and holds the separator
// would shift every column after it.
QByteArray zeile(const QStringList& felder, QChar trenner)
{
    return (felder.join(trenner) + QStringLiteral("\r\n")).toUtf8();
}

}  // namespace

QString CsvFeld(const QString& text, QChar trenner)
{
    QString feld = text;
    if (!feld.isEmpty() && QStringLiteral("=+-@\t\r").contains(feld.front()))
        feld.prepend(QLatin1Char('\''));
    // Quoting comes after the formula guard, so the apostrophe ends up inside the quotes: with ';'
    // the text =a;b becomes "'=a;b".
    if (feld.contains(trenner) || feld.contains(QLatin1Char('"')) || feld.contains(QLatin1Char('\n'))
        || feld.contains(QLatin1Char('\r'))) {
        feld.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        feld = QLatin1Char('"') + feld + QLatin1Char('"');
    }
    return feld;
}

QString CsvZahl(double wert, int stellen, QChar trenner)
{
    // A decimal comma where the separator is ';' (German spreadsheets), a
    // point where it is ','; rounded by the report's one rule.
    const QString zahl = QString::number(Gerundet(wert, stellen), 'f', stellen);
    return trenner == u',' ? zahl : QString(zahl).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString CsvDatei(const QString& datei, QChar trenner)
{
    return CsvFeld(Lesbar(datei), trenner);
}

QByteArray CsvKopf(QChar trenner)
{
    QStringList felder{QStringLiteral("Datei"), QStringLiteral("Name"), QStringLiteral("Teil 1 fertig"),
                       QStringLiteral("Teil 2 fertig")};
    for (int k = 1; k <= AnzahlBereiche; ++k)
        felder << QString::fromUtf8(BereichNr(k).Knopftext) + QStringLiteral(" (%)");
    felder << QStringLiteral("Gesamt (%)");
    for (int n = 1; n <= AnzahlAussagen; ++n)
        felder << QStringLiteral("Aussage %1").arg(n);
    for (QString& feld : felder)
        feld = CsvFeld(feld, trenner);
    return zeile(felder, trenner);
}

// A stored answer 0..4 is written as 1..5, and a negative one as an empty field that keeps its
// column. The addition is done in 64 bits, so even the largest stored value cannot overflow.
QByteArray CsvZeile(const Person& person, QChar trenner, int anonymNummer)
{
    const bool anonym = anonymNummer > 0;
    QStringList felder{anonym ? QString() : CsvDatei(person.datei, trenner),
                       CsvFeld(anonym ? AnonymerName(anonymNummer) : person.name, trenner),
                       QString::number(person.teil1Fertig ? 1 : 0),
                       QString::number(person.teil2Fertig ? 1 : 0)};
    // Cut toward zero, not rounded: 58.9 is written as 58.
    for (double p : person.prozent)
        felder << QString::number(static_cast<qint64>(p));
    felder << CsvZahl(Gesamtwert(person), 1, trenner);
    // Points as the scoring counts them; no points, no entry.
    for (std::int32_t a : person.antwort)
        felder << (a < 0 ? QString() : QString::number(qint64(a) + 1));
    return zeile(felder, trenner);
}

}  // namespace kelmo::bericht
