/*
 * Turns a folder of data files into the people and group figures of a report. DatendateienIm()
 * lists the files in the order of their names, PersonLesen() fills a Person from one of them,
 * EindeutigeNamen() makes the shown names distinct and needs the whole list for that, and
 * Gruppe::hinzu() adds a person to the sums behind mittel(). Failures come back as German text: in
 * fehler beside an empty list, or as the result of PersonLesen(), where nullopt means success.
 */
#include "Personen.h"

#include "Meldungen.h"
#include "bewertung.h"
#include "kelmoGLOBAL.h"
#include "personendatei.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QLocale>
#include <algorithm>

namespace kelmo::bericht {

int Person::beantwortet() const
{
    // Only values from 0 to AnzahlStufen - 1 count, so damaged values are left out as well.
    return static_cast<int>(std::count_if(antwort.begin(), antwort.end(),
                                          [](std::int32_t a) { return a >= 0 && a < AnzahlStufen; }));
}

bool NameVor(const QString& a, const QString& b)
{
    thread_local const QCollator deutsch = [] {
        QCollator c{QLocale(QLocale::German)};
        // Puts "Person 2" before "Person 10"; the collator is built once for each thread.
        c.setNumericMode(true);
        return c;
    }();
    const int c = deutsch.compare(a, b);
    // Different names can collate as equal; comparing their code units then still gives the sort a
    // fixed order.
    return c != 0 ? c < 0 : a < b;
}

QStringList DatendateienIm(const QString& ordner, QString& fehler)
{
    const std::string pfad = DateinameBytes(ordner);
    int systemfehler = 0;
    std::vector<std::string> namen = OrdnerInhalt(pfad, systemfehler);
    if (systemfehler != 0) {
        fehler = QStringLiteral("Der Ordner %1 lässt sich nicht lesen.").arg(InAnfuehrung(ordner));
        return {};
    }
    // FIFOs, devices and broken links are listed too, so that the reader
    // names them instead of leaving a person out without a word.
    std::erase_if(namen, [&](const std::string& name) {
        // The ending is compared exactly: "Anna.DAT" is left out.
        if (name.starts_with('.') || !name.ends_with(".dat"))
            return true;
        const auto stand = StandVon(pfad + '/' + name, systemfehler);
        // Only a proven folder is removed; without a state the entry stays.
        return stand && stand->art == Dateistand::Art::Ordner;
    });
    // In the order of the people's names, the file's name without ".dat";
    // names that read alike by their bytes.
    std::vector<std::pair<QString, const std::string*>> reihe;
    // The pointers into namen stay valid because the list is not changed after the filter above.
    for (const std::string& name : namen)
        reihe.emplace_back(DateinameText(std::string_view(name).substr(0, name.size() - 4)), &name);
    std::sort(reihe.begin(), reihe.end(), [](const auto& a, const auto& b) {
        return a.first == b.first ? *a.second < *b.second : NameVor(a.first, b.first);
    });
    const QDir dir(ordner);
    QStringList dateien;
    for (const auto& [person, name] : reihe)
        dateien << dir.filePath(DateinameText(*name));
    if (dateien.isEmpty())
        fehler = QStringLiteral("Im Ordner %1 liegt keine Datendatei (*.dat).").arg(InAnfuehrung(ordner));
    return dateien;
}

std::optional<QString> PersonLesen(const QString& datei, Person& person, bool beschaedigteEinbeziehen)
{
    const std::string lokal = DateinameBytes(datei);
    if (lokal.empty())
        return QStringLiteral("leerer Dateiname");
    TAntwortSatz satz{};
    const Lesebefund befund = SatzLesen(lokal, satz, Leseregel::NurLesen);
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
    // With beschaedigteEinbeziehen the damaged values are kept as they are; Gruppe::hinzu() then
    // counts such answers in the column for invalid ones.
    if (const auto schaden = SchadenIn(satz); schaden && !beschaedigteEinbeziehen) {
        const QString wert = QString::number(schaden->wert);
        return schaden->aussage > 0
            ? QStringLiteral("beschädigt: Antwort %1 hat den Wert %2").arg(schaden->aussage).arg(wert)
            : QStringLiteral("beschädigt: „Teil %1 fertig“ hat den Wert %2").arg(schaden->teil).arg(wert);
    }

    // The person is written only from here on, so a failed read leaves it as it was.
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

QStringList EindeutigeNamen(const QStringList& namen)
{
    // Names read alike when they are the same after compatibility
    // normalisation: that also joins forms a reader cannot tell apart.
    const auto alike = [](const QString& name) { return name.normalized(QString::NormalizationForm_KC); };
    QStringList gezeigt;
    QHash<QString, int> anzahl;
    for (const QString& name : namen) {
        const QString lesbar = Lesbar(name).trimmed();
        // Nameless entries share one text and are numbered like other duplicates: "(ohne Namen)
        // (1)", "(ohne Namen) (2)".
        gezeigt << (lesbar.isEmpty() ? QStringLiteral("(ohne Namen)") : lesbar);
        ++anzahl[alike(gezeigt.back())];
    }
    // The shown names are all taken from the start, so numbering cannot produce one that exists
    // already: "Anna", "Anna" and "Anna (1)" become "Anna (2)", "Anna (3)" and "Anna (1)".
    QSet<QString> belegt;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        belegt.insert(it.key());
    QHash<QString, int> nummer;
    for (QString& name : gezeigt) {
        const QString schluessel = alike(name);
        if (anzahl.value(schluessel) < 2)
            continue;
        QString mitNummer;
        do
            mitNummer = QStringLiteral("%1 (%2)").arg(name).arg(++nummer[schluessel]);
        while (belegt.contains(alike(mitNummer)));
        belegt.insert(alike(mitNummer));
        name = mitNummer;
    }
    return gezeigt;
}

void EindeutigeNamen(QList<Person>& personen)
{
    QStringList namen;
    for (const Person& person : personen)
        namen << person.name;
    namen = EindeutigeNamen(namen);
    for (qsizetype i = 0; i < personen.size(); ++i)
        personen[i].name = namen[i];
}

QString Dateiangabe(const QString& datei)
{
    return Lesbar(EigenerDateiname(datei));
}

bool DieselbeDatei(const QString& a, const QString& b)
{
    // The qualifier is needed: without it the lookup would stop at this function's own name in
    // kelmo::bericht, which takes QString.
    return kelmo::DieselbeDatei(DateinameBytes(a), DateinameBytes(b));
}

QString Standort(const QString& pfad)
{
    const QString sauber = QDir::cleanPath(pfad);
    const QString name = QFileInfo(sauber).fileName();
    int fehler = 0;
    // A path such as "daten/.." is cleaned to "." and has no folder name to show, so its real path
    // is looked up. If that fails, the cleaned path is returned.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        if (const auto echt = EchterPfad(DateinameBytes(sauber), fehler))
            return DateinameText(*echt);
    return sauber;
}

bool IstOrdner(const QString& name)
{
    int fehler = 0;
    const auto stand = StandVon(DateinameBytes(name), fehler);
    return stand && stand->art == Dateistand::Art::Ordner;
}

QString AnonymerName(int nummer)
{
    return QStringLiteral("Person %1").arg(nummer);
}

int SpalteVon(std::int32_t antwort)
{
    // Each answer falls into exactly one column, so a statement's columns in Gruppe add up to the
    // number of people.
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
        // Reached only for 0 to AnzahlStufen - 1, so Antwortstufe() gets a step within the range.
        return QString::fromUtf8(Antwortstufe(antwort).Antworttext);
    }
}

void Gruppe::hinzu(const Person& person)
{
    for (int k = 0; k < AnzahlBereiche; ++k)
        summe[k] += person.prozent[k];
    for (int n = 0; n < AnzahlAussagen; ++n)
        ++anzahl[n][SpalteVon(person.antwort[n])];
    ++personen;
}

double Gruppe::mittel(int k) const
{
    // k counts from 1 and summe from 0: mittel(1) reads summe[0]. Each person weighs the same, so
    // 40 and 70 percent give 55; an empty group gives 0 instead of dividing by zero.
    return personen == 0 ? 0.0 : summe[k - 1] / personen;
}

bool Gruppe::mitUngueltigen() const
{
    return std::any_of(anzahl.begin(), anzahl.end(),
                       [](const auto& zeile) { return zeile[UngueltigSpalte] > 0; });
}

}  // namespace kelmo::bericht
