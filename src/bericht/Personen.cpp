/*
 * Turns a data file into a Person row and gathers such rows into group figures. PersonLesen reads
 * the record, gives a German reason when the file is not used, and otherwise fills the row with
 * answers and scores. SpalteVon sorts a stored answer into its column; AntwortText and
 * Gruppe::hinzu both go through it, so the printed text and the counts treat an odd value alike.
 */
#include "Personen.h"

#include "Meldungen.h"
#include "bewertung.h"
#include "kelmoGLOBAL.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace kelmo::bericht {

int Person::beantwortet() const
{
    return static_cast<int>(std::count_if(antwort.begin(), antwort.end(),
                                          [](std::int32_t a) { return a >= 0 && a < AnzahlStufen; }));
}

QString PersonenName(const QString& datei)
{
    // Without a dot lastIndexOf gives -1, so "Meier" stays whole just as ".dat" does, whose dot is
    // at position 0.
    const QString name = QFileInfo(datei).fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    return punkt > 0 ? name.left(punkt) : name;
}

std::optional<QString> PersonLesen(const QString& datei, Person& person, bool beschaedigteEinbeziehen)
{
    const QByteArray lokal = QFile::encodeName(datei);
    if (lokal.isEmpty())
        return QStringLiteral("leerer Dateiname");
    TAntwortSatz satz{};
    const Lesebefund befund = SatzLesen(lokal.toStdString(), satz, Leseregel::NurLesen);
    switch (befund.art) {
    case Lesebefund::Art::Gelesen:
        break;
    case Lesebefund::Art::Ordner:
        return QStringLiteral("ist ein Ordner");
    case Lesebefund::Art::KeineGewoehnlicheDatei:
        return QStringLiteral("ist keine gewöhnliche Datei (Gerät, FIFO oder Socket)");
    case Lesebefund::Art::FalscheGroesse:
        return QStringLiteral("keine KELMO-Datendatei: %1 Byte")
            .arg(QLocale(QLocale::German).toString(qint64(befund.groesse)));
    case Lesebefund::Art::OhneSchreibrecht:  // not a rule of read-only reading
    case Lesebefund::Art::Systemfehler:
        return SystemfehlerText(befund.fehler);
    }
    // This check and those above come before the first write to `person`, so a refused file leaves
    // the caller's row as it was. An `aussage` above 0 points at an answer, otherwise `teil` names
    // the part whose finished mark is damaged.
    if (const auto schaden = SchadenIn(satz); schaden && !beschaedigteEinbeziehen) {
        const QString wert = QString::number(schaden->wert);
        return schaden->aussage > 0
            ? QStringLiteral("beschädigt: Antwort %1 hat den Wert %2").arg(schaden->aussage).arg(wert)
            : QStringLiteral("beschädigt: „Teil %1 fertig“ hat den Wert %2").arg(schaden->teil).arg(wert);
    }

    person.datei = datei;
    person.name = PersonenName(datei);
    person.kennung = befund.kennung;
    person.stand = QDateTime::fromSecsSinceEpoch(befund.geaendert);
    std::copy(std::begin(satz.Antwort), std::end(satz.Antwort), person.antwort.begin());
    person.teil1Fertig = satz.Teil1Fertig != 0;
    person.teil2Fertig = satz.Teil2Fertig != 0;
    const auto summen = SummenVon(satz);
    for (int k = 0; k < AnzahlBereiche; ++k)
        person.prozent[k] = ProzentAus(summen[k]);
    return std::nullopt;
}

void GleicheNamenNummerieren(QList<Person>& personen)
{
    QHash<QString, int> anzahl;
    for (const Person& person : personen)
        ++anzahl[person.name];
    QHash<QString, int> nummer;
    // Counting is finished before this pass, so the first of two equal names already gets its
    // "(1)". The number is drawn under the old name, before that name is replaced.
    for (Person& person : personen)
        if (anzahl.value(person.name) > 1) {
            const int n = ++nummer[person.name];
            person.name = QStringLiteral("%1 (%2)").arg(person.name).arg(n);
        }
}

QString AnonymerName(int nummer)
{
    return QStringLiteral("Person %1").arg(nummer);
}

// The result is a valid index into a row of Gruppe::anzahl for any input: 3 gives 3, -1 gives 5
// and 7 gives 6.
int SpalteVon(std::int32_t antwort)
{
    if (antwort >= 0 && antwort < AnzahlStufen)
        return antwort;
    return antwort == KeineAntwort ? KeineAntwortSpalte : UngueltigSpalte;
}

QString AntwortText(std::int32_t antwort)
{
    switch (SpalteVon(antwort)) {
    case KeineAntwortSpalte:
        return QStringLiteral("keine Antwort");
    case UngueltigSpalte:
        return QStringLiteral("ungültiger Wert %1").arg(antwort);
    default:
        return QString::fromUtf8(Antwortstufe(antwort).Antworttext);
    }
}

void Gruppe::hinzu(const Person& person)
{
    for (int k = 0; k < AnzahlBereiche; ++k) {
        // The first person sets both bounds; starting from the arrays' zeros, a lone 40 would
        // leave the lowest at 0. `personen` is therefore raised only after this loop.
        const double p = person.prozent[k];
        niedrigst[k] = personen == 0 ? p : std::min(niedrigst[k], p);
        hoechst[k] = personen == 0 ? p : std::max(hoechst[k], p);
        summe[k] += p;
    }
    for (int n = 0; n < AnzahlAussagen; ++n)
        ++anzahl[n][SpalteVon(person.antwort[n])];
    ++personen;
}

double Gruppe::mittel(int k) const
{
    // An empty group yields 0 instead of a division by zero; k counts from 1, the array from 0.
    return personen == 0 ? 0.0 : summe[k - 1] / personen;
}

bool Gruppe::mitUngueltigen() const
{
    return std::any_of(anzahl.begin(), anzahl.end(),
                       [](const auto& zeile) { return zeile[UngueltigSpalte] > 0; });
}

}  // namespace kelmo::bericht
