#include "Ausgaben.h"

#include "Bericht.h"

#include "Dateien.h"
#include "Meldungen.h"

#include <cerrno>

namespace kelmo::bericht {

Ausgabe::Ausgabe(const QString& name)
    : m_name(name)
{
}

Ausgabe::~Ausgabe() = default;

bool Ausgabe::oeffnen()
{
    const std::string name = DateinameBytes(m_name);
    if (!m_ausgabe.oeffnen(name, SichereAusgabe::Verweis::Folgen, SichereAusgabe::Strom::Schreiben))
        return scheitern();
    return QIODevice::open(QIODevice::WriteOnly);
}

qint64 Ausgabe::writeData(const char* daten, qint64 anzahl)
{
    if (!m_fehlerText.isEmpty())
        return -1;  // the first failure is the one reported
    if (m_ausgabe.istStrom()) {
        m_strom.append(daten, anzahl);
        return anzahl;
    }
    if (!m_ausgabe.schreiben(daten, static_cast<std::size_t>(anzahl))) {
        scheitern();
        return -1;
    }
    return anzahl;
}

bool Ausgabe::uebergeben()
{
    if (!m_fehlerText.isEmpty())
        return false;  // a write failed already
    if (m_ausgabe.istStrom() && !m_ausgabe.schreiben(m_strom.constData(), static_cast<std::size_t>(m_strom.size())))
        return scheitern();
    m_strom.clear();
    if (!m_ausgabe.abschliessen())
        return scheitern();
    QIODevice::close();
    return true;
}

bool Ausgabe::scheitern()
{
    const QString wer = m_name == QLatin1String("-") ? QStringLiteral("Die Standardausgabe") : InAnfuehrung(m_name);
    const int fehler = m_ausgabe.fehler();
    switch (m_ausgabe.schritt()) {
    case SichereAusgabe::Schritt::Verweis:
        m_fehlerText = fehler == EACCES
            ? QStringLiteral("%1 führt über eine Verknüpfung in einem gemeinsam beschriebenen Ordner, der hier "
                             "nicht gefolgt wird.").arg(wer)
            : QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(wer, SystemfehlerText(fehler));
        break;
    case SichereAusgabe::Schritt::KeineDatei:
        m_fehlerText = fehler == EISDIR ? QStringLiteral("%1 ist ein Ordner.").arg(wer)
                                        : QStringLiteral("%1 ist keine Datei, die geschrieben werden kann.").arg(wer);
        break;
    default:
        m_fehlerText = QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(wer, SystemfehlerText(fehler));
        break;
    }
    m_ausgabe.verwerfen();
    m_strom.clear();
    return false;
}

namespace {

void tabelleBeginnen(Ausgabe* ausgabe, const QByteArray& kopf)
{
    if (!ausgabe)
        return;
    if (!ausgabe->istStrom())
        ausgabe->write("\xEF\xBB\xBF");
    ausgabe->write(kopf);
}

}  // namespace

void Ausgaben::tabelleBeginnen(const QByteArray& kopf)
{
    kelmo::bericht::tabelleBeginnen(csv.get(), kopf);
}

void Ausgaben::schluesselBeginnen(const QByteArray& kopf)
{
    kelmo::bericht::tabelleBeginnen(schluessel.get(), kopf);
}

std::optional<QString> Ausgaben::uebergeben()
{
    for (Ausgabe* ausgabe : {pdf.get(), csv.get(), schluessel.get()})
        if (ausgabe && !ausgabe->uebergeben())
            return ausgabe->fehlerText();
    return std::nullopt;
}

std::optional<QString> AusgabenOeffnen(const QString& pdf, const QString& csv, const QStringList& eingaben,
                                       Ausgaben& ausgaben, const QString& schluessel)
{
    if (pdf == QLatin1String("-") && csv == QLatin1String("-"))
        return QStringLiteral("Bericht und Tabelle können nicht beide auf die Standardausgabe.");
    for (const auto& [ausgabe, andere] : {std::pair(pdf, csv), std::pair(csv, pdf)})
        if (!ausgabe.isEmpty())
            if (auto grund = AusgabeAbgelehnt(ausgabe, eingaben, andere))
                return grund;
    if (!schluessel.isEmpty()) {
        if (schluessel == QLatin1String("-") && (pdf == QLatin1String("-") || csv == QLatin1String("-")))
            return QStringLiteral("Nur eine Ausgabe kann auf die Standardausgabe.");
        if (auto grund = AusgabeAbgelehnt(schluessel, eingaben))
            return grund;
        for (const QString& andere : {pdf, csv})
            if (!andere.isEmpty() && schluessel != QLatin1String("-") && DieselbeAusgabe(schluessel, andere))
                return QStringLiteral("%1 und %2 sind dieselbe Datei; der Schlüssel braucht eine eigene.")
                    .arg(InAnfuehrung(schluessel), InAnfuehrung(andere));
    }
    for (const auto& [name, ziel] : {std::pair(pdf, &ausgaben.pdf), std::pair(csv, &ausgaben.csv),
                                     std::pair(schluessel, &ausgaben.schluessel)}) {
        if (name.isEmpty())
            continue;
        *ziel = std::make_unique<Ausgabe>(name);
        if (!(*ziel)->oeffnen())
            return (*ziel)->fehlerText();
    }
    return std::nullopt;
}

}  // namespace kelmo::bericht
