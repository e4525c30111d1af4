#include "PdfDokument.h"

#include <QIODevice>
#include <QTimeZone>

#include <qpdf/FileInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace kelmo::bericht {

namespace {

// Thrown when the run is cancelled.
struct Abbruch {};

// The output device; every write is checked, and a cancelled run stops
// between two pieces.
class InGeraet {
public:
    InGeraet(QIODevice* ziel, const std::function<bool()>& weiter)
        : m_ziel(ziel), m_weiter(weiter)
    {
    }
    void write(unsigned char const* daten, size_t anzahl)
    {
        // Thrown rather than returned, so the copy loop needs no test of its own;
        // DokumentVollenden() catches it.
        if (m_weiter && !m_weiter())
            throw Abbruch{};
        // After one short write nothing more is sent, so no later piece can follow a gap. The
        // caller learns of it through gut().
        if (m_gut && m_ziel->write(reinterpret_cast<const char*>(daten), static_cast<qint64>(anzahl))
                         != static_cast<qint64>(anzahl))
            m_gut = false;
    }
    bool gut() const { return m_gut; }

private:
    QIODevice* m_ziel;
    // A reference: the function passed in must outlive this object.
    const std::function<bool()>& m_weiter;
    bool m_gut = true;
};

QPDFObjectHandle text(const QString& s)
{
    // toStdString() yields UTF-8, which newUnicodeString() expects. Callers use unparse() on the
    // result, which escapes it, so a parenthesis in a title cannot end the string early.
    return QPDFObjectHandle::newUnicodeString(s.toStdString());
}

// The painted file as libqpdf reads it: reading the cross-reference table
// of a long document takes a while, and a cancelled run stops at the next
// read rather than when the whole table is read.
class AbbrechbaresLesen : public FileInputSource {
public:
    AbbrechbaresLesen(FILE* datei, const std::function<bool()>& weiter)
        : FileInputSource("KELMO-Bericht", datei, false), m_weiter(weiter)
    {
    }
    qpdf_offset_t findAndSkipNextEOL() override
    {
        fragen();
        return FileInputSource::findAndSkipNextEOL();
    }
    size_t read(char* puffer, size_t laenge) override
    {
        fragen();
        return FileInputSource::read(puffer, laenge);
    }

private:
    void fragen()
    {
        // Not at every call: a line or a few bytes are read each time.
        if (++m_aufrufe % 256 == 0 && m_weiter && !m_weiter())
            throw Abbruch{};
    }
    const std::function<bool()>& m_weiter;
    unsigned m_aufrufe = 0;
};

// "D:20261216093000+00'00'"
QString pdfDatum(const QDateTime& zeit)
{
    // Converted first, because the offset in the text is fixed at zero: 10:30 at UTC+1 is written
    // as 093000.
    const QDateTime utc = zeit.toUTC();
    return utc.toString(QStringLiteral("'D:'yyyyMMddHHmmss")) + QStringLiteral("+00'00'");
}

struct Eintrag {
    int nummer;
    QString titel;
    std::string ziel;  // the page, as a reference
    std::vector<Eintrag> kinder;
};

// The generation is fixed at 0, which holds for the objects added here; existing ones are referred
// to through unparse().
std::string bezug(int nummer)
{
    return std::to_string(nummer) + " 0 R";
}

// Where the file's last cross-reference section starts ("startxref").
long long letzteTabelle(FILE* datei)
{
    std::fseek(datei, 0, SEEK_END);
    const long groesse = std::ftell(datei);
    // The keyword stands close to the end of the file, so the last 1024 bytes are enough; a
    // shorter file is read from its start.
    const long ab = std::max(0L, groesse - 1024);
    std::fseek(datei, ab, SEEK_SET);
    std::string ende(static_cast<std::size_t>(groesse - ab), '\0');
    ende.resize(std::fread(ende.data(), 1, ende.size(), datei));
    // Searched from the back, since a file that was updated before holds several.
    const std::size_t stelle = ende.rfind("startxref");
    if (stelle == std::string::npos)
        throw std::runtime_error("kein startxref");
    // Skips the nine letters of the keyword; stoll() passes over the line break and stops after
    // the digits, so "startxref", 48213, "%%EOF" gives 48213. Without a number it throws, which
    // ends up in `fehler`.
    return std::stoll(ende.substr(stelle + 9));
}

// What the update needs of the painted document.
struct Gemalt {
    QPDFObjGen wurzel;                                         // the catalog
    std::vector<std::pair<std::string, std::string>> katalog;  // its entries, written out
    int groesse = 0;                                           // the trailer's /Size
    std::string id;                                            // the trailer's /ID written out, or empty
    int seitenzahl = 0;
    std::map<int, std::string> seiten;  // the pages asked for (0-based), as references
};

void uebernehmen(QPDFObjectHandle katalog, QPDFObjGen wurzel, QPDFObjectHandle trailer, Gemalt& g)
{
    g.wurzel = wurzel;
    for (const auto& [schluessel, wert] : katalog.getDictAsMap())
        g.katalog.emplace_back(schluessel, QPDFObjectHandle(wert).unparse());
    g.groesse = trailer.getKey("/Size").getIntValueAsInt();
    const auto angaben = trailer.getDictAsMap();
    if (const auto id = angaben.find("/ID"); id != angaben.end())
        g.id = QPDFObjectHandle(id->second).unparse();
}

// Qt's painted document, read where Qt's PDF writer puts things, so that
// memory does not grow with the pages (libqpdf would hold an entry of
// every object and a handle of every page, about 0.75 KB a page): the
// file ends with one cross-reference section of every object, from object
// 0 at 20 bytes an entry, through which the catalog and the one page tree
// node that holds every page are found; the pages' references are read
// one after the other, and those in `gesucht` kept. False, `g` untouched,
// where the document is laid out otherwise.
bool qtLesen(const std::shared_ptr<InputSource>& quelle, long long tabelle, const std::set<int>& gesucht, Gemalt& g)
{
    try {
        QPDF kontext;  // holds the references met, reads nothing
        QPDFTokenizer zerleger;
        const auto wort = [&] { return zerleger.readToken(quelle, "KELMO-Bericht"); };
        const auto objekt = [&](const std::string& was) {
            bool leer = false;
            return QPDFObjectHandle::parse(quelle, was, zerleger, leer, nullptr, &kontext);
        };
        quelle->seek(tabelle, SEEK_SET);
        if (!wort().isWord("xref"))
            return false;
        const QPDFTokenizer::Token von = wort(), anzahl = wort();
        if (!von.isInteger() || von.getValue() != "0" || !anzahl.isInteger())
            return false;
        const long long objekte = std::stoll(anzahl.getValue());
        quelle->findAndSkipNextEOL();
        const qpdf_offset_t eintraege = quelle->tell();
        // To the start of object `og`'s value, its entry and header checked.
        const auto aufsuchen = [&](QPDFObjGen og) {
            char eintrag[20];
            if (og.getObj() <= 0 || og.getObj() >= objekte)
                return false;
            quelle->seek(eintraege + 20 * static_cast<qpdf_offset_t>(og.getObj()), SEEK_SET);
            if (quelle->read(eintrag, sizeof eintrag) != sizeof eintrag || std::strspn(eintrag, "0123456789") != 10
                || std::strncmp(eintrag + 10, " 00000 n", 8) != 0)
                return false;
            quelle->seek(std::stoll(std::string(eintrag, 10)), SEEK_SET);
            const QPDFTokenizer::Token nummer = wort(), generation = wort();
            return nummer.isInteger() && nummer.getValue() == std::to_string(og.getObj()) && generation.isInteger()
                   && generation.getValue() == std::to_string(og.getGen()) && wort().isWord("obj");
        };

        quelle->seek(eintraege + 20 * objekte, SEEK_SET);
        if (!wort().isWord("trailer"))
            return false;
        // The references met are never resolved: only the dictionaries' own
        // entries are looked at, never through a reference.
        QPDFObjectHandle trailer = objekt("trailer");
        if (!trailer.isDictionary())
            return false;
        const auto angaben = trailer.getDictAsMap();
        if (angaben.count("/Prev") || angaben.count("/XRefStm") || angaben.count("/Encrypt")
            || !trailer.getKey("/Size").isInteger() || trailer.getKey("/Size").getIntValue() != objekte
            || !trailer.getKey("/Root").isIndirect())
            return false;
        const QPDFObjGen wurzel = trailer.getKey("/Root").getObjGen();
        if (!aufsuchen(wurzel))
            return false;
        QPDFObjectHandle katalog = objekt("Katalog");
        if (!katalog.isDictionary() || !katalog.getKey("/Pages").isIndirect()
            || !aufsuchen(katalog.getKey("/Pages").getObjGen()) || wort().getType() != QPDFTokenizer::tt_dict_open)
            return false;

        // The page tree node, its kids one by one; every kid is a page when
        // they are as many as the pages counted.
        Gemalt gelesen;
        long long zahl = -1;
        bool seitenbaum = false;
        for (QPDFTokenizer::Token schluessel = wort(); schluessel.getType() != QPDFTokenizer::tt_dict_close;
             schluessel = wort()) {
            if (schluessel.getType() != QPDFTokenizer::tt_name)
                return false;
            if (schluessel.getValue() != "/Kids") {
                QPDFObjectHandle wert = objekt("Seitenbaum");
                if (schluessel.getValue() == "/Count")
                    zahl = wert.isInteger() ? wert.getIntValue() : -1;
                else if (schluessel.getValue() == "/Type")
                    seitenbaum = wert.isName() && wert.getName() == "/Pages";
                continue;
            }
            if (wort().getType() != QPDFTokenizer::tt_array_open)
                return false;
            for (QPDFTokenizer::Token nummer = wort(); nummer.getType() != QPDFTokenizer::tt_array_close;
                 nummer = wort(), ++gelesen.seitenzahl) {
                const QPDFTokenizer::Token generation = wort();
                if (!nummer.isInteger() || !generation.isInteger() || !wort().isWord("R"))
                    return false;
                if (gesucht.count(gelesen.seitenzahl))
                    gelesen.seiten[gelesen.seitenzahl] = nummer.getValue() + " " + generation.getValue() + " R";
            }
        }
        if (!seitenbaum || zahl != gelesen.seitenzahl)
            return false;
        uebernehmen(katalog, wurzel, trailer, gelesen);
        g = std::move(gelesen);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Any other document, read by libqpdf as a whole.
void qpdfLesen(const std::shared_ptr<InputSource>& quelle, const std::set<int>& gesucht, Gemalt& g)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    quelle->seek(0, SEEK_SET);
    pdf.processInputSource(quelle);
    std::vector<QPDFObjectHandle> seiten;
    for (const QPDFPageObjectHelper& s : QPDFPageDocumentHelper(pdf).getAllPages())
        seiten.push_back(s.getObjectHandle());
    g.seitenzahl = static_cast<int>(seiten.size());
    for (const int s : gesucht)
        if (s >= 0 && s < g.seitenzahl)
            g.seiten[s] = seiten[s].unparse();
    uebernehmen(pdf.getRoot(), pdf.getRoot().getObjGen(), pdf.getTrailer(), g);
}

std::string bezug(QPDFObjGen og)
{
    return std::to_string(og.getObj()) + " " + std::to_string(og.getGen()) + " R";
}

// An update appended to a document: objects, then their cross-reference
// section and the trailer pointing back at the one before.
class Nachtrag {
public:
    explicit Nachtrag(long long beginn)
        : m_beginn(beginn)
    {
    }
    std::string daten;

    void objekt(int nummer, int generation, const std::string& inhalt)
    {
        // The position is taken before the text is appended: with a start of 5000 and 120 bytes
        // already collected, the object is noted at 5120.
        m_stellen.push_back({nummer, generation, m_beginn + static_cast<long long>(daten.size())});
        daten += std::to_string(nummer) + " " + std::to_string(generation) + " obj\n" + inhalt + "\nendobj\n";
    }

    // Entry `i` of `liste`, linked to its parent and neighbours.
    void eintrag(const std::vector<Eintrag>& liste, std::size_t i, int eltern, const std::string& zusatz)
    {
        const Eintrag& e = liste[i];
        // The three nulls leave position and zoom as the viewer has them, so a bookmark only
        // changes the page.
        std::string inhalt = "<< /Title " + text(e.titel).unparse() + " /Parent " + bezug(eltern) + " /Dest ["
                             + e.ziel + " /XYZ null null null]";
        if (i > 0)
            inhalt += " /Prev " + bezug(liste[i - 1].nummer);
        if (i + 1 < liste.size())
            inhalt += " /Next " + bezug(liste[i + 1].nummer);
        objekt(e.nummer, 0, inhalt + zusatz + " >>");
    }

    // Call it once, after the last object: the table lists what has been noted so far, and its own
    // position is the end of the data at this moment.
    void abschliessen(const std::string& trailer)
    {
        const long long tabelle = m_beginn + static_cast<long long>(daten.size());
        // The table needs ascending numbers, but the objects arrive in another order: children
        // before their parent, and the catalog with its old, low number after the outline.
        std::sort(m_stellen.begin(), m_stellen.end());
        daten += "xref\n";
        // Each run of consecutive numbers gets its own heading with first number and length: 1,
        // 51, 52, 53 becomes "1 1" and "51 3".
        for (std::size_t i = 0; i < m_stellen.size();) {
            std::size_t j = i + 1;
            while (j < m_stellen.size() && m_stellen[j].nummer == m_stellen[j - 1].nummer + 1)
                ++j;
            daten += std::to_string(m_stellen[i].nummer) + " " + std::to_string(j - i) + "\n";
            for (; i < j; ++i) {
                char zeile[32];
                // A cross-reference entry must be exactly 20 bytes, since readers compute where it
                // lies; the blank before the line break is one of them.
                std::snprintf(zeile, sizeof zeile, "%010lld %05d n \n", m_stellen[i].stelle, m_stellen[i].generation);
                daten += zeile;
            }
        }
        daten += "trailer\n" + trailer + "\nstartxref\n" + std::to_string(tabelle) + "\n%%EOF\n";
    }

private:
    struct Stelle {
        int nummer;
        int generation;
        long long stelle;
        bool operator<(const Stelle& o) const { return nummer < o.nummer; }
    };
    long long m_beginn;
    std::vector<Stelle> m_stellen;
};

// The outline: top-level entries, each with the entries below it, numbered
// from `naechste` on; entries for pages the document lacks are left out.
std::vector<Eintrag> gliederungAus(const std::vector<Lesezeichen>& lesezeichen, const Gemalt& gemalt, int& naechste)
{
    std::vector<Eintrag> oben;
    for (const Lesezeichen& l : lesezeichen) {
        if (l.seite < 0 || l.seite >= gemalt.seitenzahl)
            continue;
        Eintrag e{naechste++, l.titel, gemalt.seiten.at(l.seite), {}};
        if (l.ebene > 0 && !oben.empty())
            oben.back().kinder.push_back(e);
        else
            oben.push_back(e);
    }
    return oben;
}

void gliederungSchreiben(Nachtrag& nachtrag, int gliederung, const std::vector<Eintrag>& oben)
{
    int sichtbar = 0;
    for (const Eintrag& e : oben)
        sichtbar += 1 + static_cast<int>(e.kinder.size());
    nachtrag.objekt(gliederung, 0,
                    "<< /Type /Outlines /First " + bezug(oben.front().nummer) + " /Last " + bezug(oben.back().nummer)
                        + " /Count " + std::to_string(sichtbar) + " >>");
    for (std::size_t i = 0; i < oben.size(); ++i) {
        const Eintrag& e = oben[i];
        std::string zusatz;
        if (!e.kinder.empty()) {
            // Entries with parts stay open, so the group's parts show at once.
            zusatz = " /First " + bezug(e.kinder.front().nummer) + " /Last " + bezug(e.kinder.back().nummer)
                     + " /Count " + std::to_string(e.kinder.size());
            for (std::size_t j = 0; j < e.kinder.size(); ++j)
                nachtrag.eintrag(e.kinder, j, e.nummer, {});
        }
        nachtrag.eintrag(oben, i, gliederung, zusatz);
    }
}

// The catalog again, with the language and the outline (`gliederung`, or 0
// for none); Qt's own XMP copy of the information would disagree with the
// one set here.
std::string katalogMit(const Gemalt& gemalt, int gliederung)
{
    std::string katalog = "<<";
    for (const auto& [schluessel, wert] : gemalt.katalog) {
        if (schluessel == "/Metadata" || schluessel == "/Lang" || schluessel == "/Outlines" || schluessel == "/PageMode")
            continue;
        katalog += " " + QPDFObjectHandle::newName(schluessel).unparse() + " " + wert;
    }
    katalog += " /Lang " + text(QStringLiteral("de-DE")).unparse();
    if (gliederung > 0)
        katalog += " /Outlines " + bezug(gliederung) + " /PageMode /UseOutlines";
    return katalog + " >>";
}

std::string informationen(const Dokumentangaben& angaben)
{
    return "<< /Title " + text(angaben.titel).unparse() + " /Subject " + text(angaben.thema).unparse() + " /Author "
           + text(angaben.autor).unparse() + " /Creator " + text(angaben.autor).unparse() + " /Producer "
           + text(QStringLiteral("Qt und qpdf")).unparse() + " /CreationDate " + text(pdfDatum(angaben.erstellt)).unparse()
           + " >>";
}

// Copies the painted document into `aus` and begins the update after it.
Nachtrag abschreiben(std::FILE* datei, InGeraet& aus)
{
    long long laenge = 0;
    std::rewind(datei);
    char puffer[4096];
    char letztes = '\n';
    for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, datei)) > 0;) {
        aus.write(reinterpret_cast<unsigned char*>(puffer), n);
        laenge += static_cast<long long>(n);
        letztes = puffer[n - 1];
    }
    if (std::ferror(datei))
        throw std::runtime_error("Lesefehler");
    Nachtrag nachtrag(laenge + (letztes == '\n' ? 0 : 1));
    if (letztes != '\n')
        nachtrag.daten += '\n';
    return nachtrag;
}

}  // namespace

bool DokumentVollenden(std::FILE* datei, const std::vector<Lesezeichen>& lesezeichen, const Dokumentangaben& angaben,
                       QIODevice* ziel, const std::function<bool()>& weiter, QString& fehler)
{
    try {
        // Only the catalog, the page tree and the trailer are read; the
        // additions follow Qt's document as an update of it, so no page is
        // held in memory however long the document is.
        const long long alteTabelle = letzteTabelle(datei);
        const auto quelle = std::make_shared<AbbrechbaresLesen>(datei, weiter);
        std::set<int> gesucht;
        for (const Lesezeichen& l : lesezeichen)
            gesucht.insert(l.seite);
        Gemalt gemalt;
        if (!qtLesen(quelle, alteTabelle, gesucht, gemalt))
            qpdfLesen(quelle, gesucht, gemalt);
        if (weiter && !weiter())
            throw Abbruch{};

        InGeraet aus(ziel, weiter);
        Nachtrag nachtrag = abschreiben(datei, aus);
        int naechste = gemalt.groesse;
        const int gliederung = naechste++;
        const std::vector<Eintrag> oben = gliederungAus(lesezeichen, gemalt, naechste);
        if (!oben.empty())
            gliederungSchreiben(nachtrag, gliederung, oben);
        nachtrag.objekt(gemalt.wurzel.getObj(), gemalt.wurzel.getGen(), katalogMit(gemalt, oben.empty() ? 0 : gliederung));
        const int info = naechste++;
        nachtrag.objekt(info, 0, informationen(angaben));

        std::string ende = "<< /Size " + std::to_string(naechste) + " /Root " + bezug(gemalt.wurzel) + " /Info "
                           + bezug(info) + " /Prev " + std::to_string(alteTabelle);
        if (!gemalt.id.empty())
            ende += " /ID " + gemalt.id;
        nachtrag.abschliessen(ende + " >>");
        aus.write(reinterpret_cast<const unsigned char*>(nachtrag.daten.data()), nachtrag.daten.size());
        if (!aus.gut()) {
            fehler = ziel->errorString();
            return false;
        }
    } catch (const Abbruch&) {
        fehler.clear();
        return false;
    } catch (const std::exception& e) {
        fehler = QStringLiteral("Der Bericht ließ sich nicht fertigstellen: %1").arg(QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}

}  // namespace kelmo::bericht
