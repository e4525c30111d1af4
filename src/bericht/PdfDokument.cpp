#include "PdfDokument.h"

#include <QIODevice>
#include <QTimeZone>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <exception>
#include <unistd.h>

namespace kelmo::bericht {

namespace {

// Thrown through libqpdf's writer when the run is cancelled.
struct Abbruch {};

// QPDFWriter's output into a Qt device; every write is checked, and a
// cancelled run stops the writer between two pieces.
class InGeraet : public Pipeline {
public:
    InGeraet(QIODevice* ziel, const std::function<bool()>& weiter)
        : Pipeline("KELMO-Bericht", nullptr), m_ziel(ziel), m_weiter(weiter)
    {
    }
    void write(unsigned char const* daten, size_t anzahl) override
    {
        if (m_weiter && !m_weiter())
            throw Abbruch{};
        if (m_gut && m_ziel->write(reinterpret_cast<const char*>(daten), static_cast<qint64>(anzahl))
                         != static_cast<qint64>(anzahl))
            m_gut = false;
    }
    void finish() override {}
    bool gut() const { return m_gut; }

private:
    QIODevice* m_ziel;
    const std::function<bool()>& m_weiter;
    bool m_gut = true;
};

QPDFObjectHandle text(const QString& s)
{
    return QPDFObjectHandle::newUnicodeString(s.toStdString());
}

// "D:20261216093000+00'00'"
QString pdfDatum(const QDateTime& zeit)
{
    const QDateTime utc = zeit.toUTC();
    return utc.toString(QStringLiteral("'D:'yyyyMMddHHmmss")) + QStringLiteral("+00'00'");
}

struct Eintrag {
    QPDFObjectHandle objekt;
    std::vector<QPDFObjectHandle> kinder;
};

// Links a list of outline items below `eltern`; returns how many are visible.
int verketten(QPDFObjectHandle eltern, const std::vector<QPDFObjectHandle>& eintraege)
{
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        QPDFObjectHandle e = eintraege[i];
        e.replaceKey("/Parent", eltern);
        if (i > 0)
            e.replaceKey("/Prev", eintraege[i - 1]);
        if (i + 1 < eintraege.size())
            e.replaceKey("/Next", eintraege[i + 1]);
    }
    if (!eintraege.empty()) {
        eltern.replaceKey("/First", eintraege.front());
        eltern.replaceKey("/Last", eintraege.back());
    }
    return static_cast<int>(eintraege.size());
}

}  // namespace

bool DokumentVollenden(int quelle, const std::vector<Lesezeichen>& lesezeichen, const Dokumentangaben& angaben,
                       QIODevice* ziel, const std::function<bool()>& weiter, QString& fehler)
{
    const int kopie = ::dup(quelle);
    FILE* datei = kopie >= 0 ? ::fdopen(kopie, "rb") : nullptr;
    if (!datei) {
        if (kopie >= 0)
            ::close(kopie);
        fehler = QStringLiteral("Die Zwischendatei des Berichts lässt sich nicht lesen.");
        return false;
    }
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        std::rewind(datei);
        pdf.processFile("KELMO-Bericht", datei, true);
        const std::vector<QPDFPageObjectHelper> seiten = QPDFPageDocumentHelper(pdf).getAllPages();

        QPDFObjectHandle wurzel = pdf.getRoot();
        wurzel.replaceKey("/Lang", text(QStringLiteral("de-DE")));
        // Qt's own XMP copy of the information would disagree with the one set here.
        wurzel.removeKey("/Metadata");

        std::vector<Eintrag> oben;
        for (const Lesezeichen& l : lesezeichen) {
            if (l.seite < 0 || l.seite >= static_cast<int>(seiten.size()))
                continue;
            QPDFObjectHandle e = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            e.replaceKey("/Title", text(l.titel));
            e.replaceKey("/Dest", QPDFObjectHandle::newArray({seiten[l.seite].getObjectHandle(),
                                                              QPDFObjectHandle::newName("/XYZ"),
                                                              QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull(),
                                                              QPDFObjectHandle::newNull()}));
            if (l.ebene > 0 && !oben.empty())
                oben.back().kinder.push_back(e);
            else
                oben.push_back({e, {}});
        }
        if (!oben.empty()) {
            QPDFObjectHandle gliederung = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            gliederung.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
            std::vector<QPDFObjectHandle> obenObjekte;
            int sichtbar = 0;
            for (Eintrag& e : oben) {
                obenObjekte.push_back(e.objekt);
                // Entries with parts stay open, so the group's parts show at once.
                const int kinder = verketten(e.objekt, e.kinder);
                if (kinder > 0)
                    e.objekt.replaceKey("/Count", QPDFObjectHandle::newInteger(kinder));
                sichtbar += 1 + kinder;
            }
            verketten(gliederung, obenObjekte);
            gliederung.replaceKey("/Count", QPDFObjectHandle::newInteger(sichtbar));
            wurzel.replaceKey("/Outlines", gliederung);
            wurzel.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
        }

        QPDFObjectHandle info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        info.replaceKey("/Title", text(angaben.titel));
        info.replaceKey("/Subject", text(angaben.thema));
        info.replaceKey("/Author", text(angaben.autor));
        info.replaceKey("/Creator", text(angaben.autor));
        info.replaceKey("/Producer", text(QStringLiteral("Qt und qpdf")));
        info.replaceKey("/CreationDate", text(pdfDatum(angaben.erstellt)));
        pdf.getTrailer().replaceKey("/Info", info);

        InGeraet aus(ziel, weiter);
        QPDFWriter schreiber(pdf);
        schreiber.setOutputPipeline(&aus);
        // Objects packed into compressed streams: a large report stays small.
        schreiber.setObjectStreamMode(qpdf_o_generate);
        // Qt's compressed page streams are passed through as they are, not unpacked and packed again.
        schreiber.setDecodeLevel(qpdf_dl_none);
        schreiber.write();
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
