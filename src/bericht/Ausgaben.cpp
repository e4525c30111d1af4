#include "Ausgaben.h"

#include "Bericht.h"

#include "Dateien.h"
#include "Meldungen.h"

#include <cerrno>

namespace kelmo::bericht {

Ausgabe::Ausgabe(const QString& name, SichereAusgabe::Strom strom)
    : m_name(name), m_stromArt(strom)
{
}

Ausgabe::~Ausgabe() = default;

bool Ausgabe::oeffnen()
{
    const std::string name = DateinameBytes(m_name);
    if (!m_ausgabe.oeffnen(name, SichereAusgabe::Verweis::Folgen, m_stromArt))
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

bool Ausgabe::sichern()
{
    if (!m_fehlerText.isEmpty())
        return false;  // a write failed already
    return m_ausgabe.sichern() || scheitern();
}

bool Ausgabe::uebergeben()
{
    if (!m_fehlerText.isEmpty())
        return false;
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
    case SichereAusgabe::Schritt::Abgebrochen:
        m_fehlerText = QStringLiteral("Abgebrochen beim Schreiben in %1.").arg(wer);
        break;
    default:
        m_fehlerText = QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(wer, SystemfehlerText(fehler));
        break;
    }
    m_teilweise = m_ausgabe.istStrom() && m_ausgabe.ausgegeben() > 0;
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

bool gescheitert(const Ausgabe& ausgabe, Lauf& lauf)
{
    if (ausgabe.teilweise())
        lauf.teilweise = ausgabe.name();
    if (ausgabe.abgebrochen())
        lauf.abgebrochen();
    else
        lauf.ausgabeGescheitert(ausgabe.fehlerText());
    return false;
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

bool Ausgaben::sichern(Lauf& lauf)
{
    for (Ausgabe* ausgabe : {pdf.get(), csv.get(), schluessel.get()})
        if (ausgabe && !ausgabe->sichern())
            return gescheitert(*ausgabe, lauf);
    return true;
}

bool Ausgaben::uebergeben(Lauf& lauf)
{
    if (!sichern(lauf))
        return false;
    for (const bool stroeme : {true, false})
        for (Ausgabe* ausgabe : {pdf.get(), csv.get(), schluessel.get()})
            if (ausgabe && ausgabe->istStrom() == stroeme && !ausgabe->uebergeben())
                return gescheitert(*ausgabe, lauf);
    return true;
}

bool Ausgaben::oeffnen(const QString& pdfName, const QString& csvName, const QStringList& eingaben, Lauf& lauf,
                       const QString& schluesselName)
{
    const auto abgelehnt = [&lauf](const QString& grund) {
        lauf.ausgabeGescheitert(grund);
        return false;
    };
    for (const auto& [ausgabe, andere] : {std::pair(pdfName, csvName), std::pair(csvName, pdfName)})
        if (!ausgabe.isEmpty())
            if (auto grund = AusgabeAbgelehnt(ausgabe, eingaben, andere))
                return abgelehnt(*grund);
    if (!schluesselName.isEmpty())
        for (const QString& andere : {pdfName, csvName})
            if (auto grund = AusgabeAbgelehnt(schluesselName, eingaben, andere))
                return abgelehnt(*grund);
    for (const auto& [name, ziel] : {std::pair(pdfName, &pdf), std::pair(csvName, &csv),
                                     std::pair(schluesselName, &schluessel)}) {
        if (name.isEmpty())
            continue;
        *ziel = std::make_unique<Ausgabe>(name);
        if (!(*ziel)->oeffnen())
            return gescheitert(**ziel, lauf);
    }
    return true;
}

}  // namespace kelmo::bericht
