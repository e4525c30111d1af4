#include "PdfBericht.h"

#include "bewertung.h"
#include "kelmo_version.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace kelmo::bericht {

namespace {

// 720 dots per inch: ten device units to a typographic point.
constexpr int Aufloesung = 720;
constexpr qreal pt(qreal punkte) { return punkte * Aufloesung / 72.0; }

const QColor Marine(0, 0, 128);        // the bars of the overview chart
const QColor Rot(255, 0, 0);           // the bars of the detail windows
const QColor Creme(255, 251, 240);     // the overview chart's background
const QColor Band(232, 234, 245);      // category headings
const QColor Streifen(246, 247, 251);  // every other table row
const QColor Grau(95, 95, 95);
const QColor Linie(175, 175, 175);
const QColor Spanne(235, 140, 0);      // lowest to highest value of a group

QFont schrift(qreal punkte, bool fett = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(qRound(pt(punkte)));
    f.setBold(fett);
    return f;
}

QString prozentText(double p)
{
    return QStringLiteral("%1%").arg(static_cast<qint64>(p));
}

// Names and file names may hold line breaks; on a page they stay one line.
QString einzeilig(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return text;
}

QString anzeigeName(const Person& person)
{
    const QString name = einzeilig(person.name).trimmed();
    return name.isEmpty() ? QStringLiteral("(ohne Namen)") : name;
}

QString datumText(const QDateTime& zeit)
{
    return QLocale(QLocale::German).toString(zeit, QStringLiteral("dd.MM.yyyy"));
}

// "12. Text" split into the number and the sentence.
std::pair<QString, QString> aussageTeile(int n)
{
    const QString text = QString::fromStdString(Vorlesetext(n)).trimmed();
    const qsizetype punkt = text.indexOf(QLatin1String(". "));
    return {text.left(punkt + 1), text.mid(punkt + 2)};
}

using Zeichner = std::function<void(QPainter&)>;

struct Block {
    qreal hoehe;
    Zeichner zeichnen;    // paints from y = 0 down to hoehe
    bool neueSeite;       // a section starts on a new page
    int kopf;             // block repeated above this one when it opens a page, or -1
    QString abschnitt;    // named in the footer of a page that starts here
    bool personFertig;    // the last block of a person's section
    bool mitNaechstem;    // a heading: never alone at the foot of a page
};

class Satz {
public:
    explicit Satz(QPdfWriter& writer)
        : m_writer(writer)
    {
        const QRectF flaeche = writer.pageLayout().paintRectPixels(Aufloesung);
        breite = flaeche.width();
        m_nutzhoehe = flaeche.height() - pt(26);  // room for the footer
    }

    qreal breite = 0;

    QFontMetricsF masse(const QFont& f) const { return QFontMetricsF(f, &m_writer); }
    qreal textHoehe(const QFont& f, qreal w, const QString& text) const
    {
        return masse(f).boundingRect(QRectF(0, 0, w, 1e7), Qt::TextWordWrap, text).height();
    }

    int neu(qreal hoehe, Zeichner z, bool neueSeite = false, int kopf = -1)
    {
        m_bloecke.push_back({hoehe, std::move(z), neueSeite, kopf, m_abschnitt, false, false});
        return static_cast<int>(m_bloecke.size()) - 1;
    }
    void abschnitt(const QString& name) { m_abschnitt = name; }
    void personEnde() { m_bloecke.back().personFertig = true; }
    void mitNaechstem() { m_bloecke.back().mitNaechstem = true; }

    bool drucken(QPainter& p, const std::function<bool()>& weiter, QString& fehler);

private:
    struct Platz {
        int block;
        qreal y;
    };
    QPdfWriter& m_writer;
    qreal m_nutzhoehe = 0;
    QString m_abschnitt;
    std::vector<Block> m_bloecke;

    void fusszeile(QPainter& p, const QString& abschnitt, int seite, int seiten) const;
};

bool Satz::drucken(QPainter& p, const std::function<bool()>& weiter, QString& fehler)
{
    // First the pages, so each footer can say "Seite x von y".
    std::vector<std::vector<Platz>> seiten(1);
    qreal y = 0;
    for (int i = 0; i < static_cast<int>(m_bloecke.size()); ++i) {
        const Block& b = m_bloecke[i];
        qreal noetig = b.hoehe;
        for (int j = i; m_bloecke[j].mitNaechstem && j + 1 < static_cast<int>(m_bloecke.size()); ++j)
            noetig += m_bloecke[j + 1].hoehe;
        const bool voll = y > 0 && y + noetig > m_nutzhoehe;
        if ((b.neueSeite && y > 0) || voll) {
            seiten.emplace_back();
            y = 0;
            if (voll && b.kopf >= 0) {
                seiten.back().push_back({b.kopf, 0});
                y = m_bloecke[b.kopf].hoehe;
            }
        }
        seiten.back().push_back({i, y});
        y += b.hoehe;
    }

    const int anzahl = static_cast<int>(seiten.size());
    for (int s = 0; s < anzahl; ++s) {
        if (s > 0 && !m_writer.newPage()) {
            fehler = QStringLiteral("Eine neue Seite ließ sich nicht anlegen.");
            return false;
        }
        bool personFertig = false;
        for (const Platz& platz : seiten[s]) {
            const Block& b = m_bloecke[platz.block];
            p.save();
            p.translate(0, platz.y);
            b.zeichnen(p);
            p.restore();
            personFertig = personFertig || b.personFertig;
        }
        fusszeile(p, m_bloecke[seiten[s].back().block].abschnitt, s + 1, anzahl);
        if (personFertig && !weiter())
            return false;
    }
    return true;
}

void Satz::fusszeile(QPainter& p, const QString& abschnitt, int seite, int seiten) const
{
    const qreal oben = m_nutzhoehe + pt(12);
    p.setPen(QPen(Linie, pt(0.5)));
    p.drawLine(QPointF(0, oben), QPointF(breite, oben));
    p.setFont(schrift(8));
    p.setPen(Grau);
    const QRectF zeile(0, oben + pt(3), breite, pt(12));
    const QString links = masse(schrift(8)).elidedText(QStringLiteral("KELMO-Bericht · ") + abschnitt,
                                                        Qt::ElideRight, breite * 0.7);
    p.drawText(zeile, Qt::AlignLeft | Qt::AlignTop, links);
    p.drawText(zeile, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Seite %1 von %2").arg(seite).arg(seiten));
}

// The overview chart: cream panel, navy bars on a fixed 0 to 100 % axis,
// values above 100 cut at the top, category names turned to read upwards.
// A group chart adds a mark from the lowest to the highest value.
void diagramm(QPainter& p, const QRectF& r, const QString& titel, const std::array<double, AnzahlBereiche>& werte,
              const Gruppe* gruppe)
{
    p.setPen(QPen(Linie, pt(0.5)));
    p.setBrush(Creme);
    p.drawRect(r);

    p.setFont(schrift(11, true));
    p.setPen(Marine);
    p.drawText(QRectF(r.left(), r.top() + pt(6), r.width(), pt(16)), Qt::AlignCenter, titel);

    const qreal beschriftung = pt(98);
    const QRectF feld(r.left() + pt(40), r.top() + pt(30), r.width() - pt(52), r.height() - pt(30) - beschriftung);
    const auto hoehe = [&](double v) { return feld.height() * std::clamp(v, 0.0, 100.0) / 100.0; };

    p.setFont(schrift(8));
    for (int v = 0; v <= 100; v += 10) {
        const qreal y = feld.bottom() - hoehe(v);
        p.setPen(QPen(v == 0 ? Qt::black : QColor(215, 215, 215), pt(v == 0 ? 0.8 : 0.4)));
        p.drawLine(QPointF(feld.left(), y), QPointF(feld.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(r.left(), y - pt(6), feld.left() - r.left() - pt(5), pt(12)),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(v));
    }
    p.setPen(QPen(Qt::black, pt(0.8)));
    p.drawLine(feld.bottomLeft(), feld.topLeft());

    const qreal platz = feld.width() / AnzahlBereiche;
    for (int k = 0; k < AnzahlBereiche; ++k) {
        const qreal mitte = feld.left() + platz * (k + 0.5);
        const qreal balken = platz * 0.8;
        p.fillRect(QRectF(mitte - balken / 2, feld.bottom() - hoehe(werte[k]), balken, hoehe(werte[k])), Marine);
        if (gruppe) {
            const qreal von = feld.bottom() - hoehe(gruppe->niedrigst[k]);
            const qreal bis = feld.bottom() - hoehe(gruppe->hoechst[k]);
            p.setPen(QPen(Spanne, pt(1.6), Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(mitte, von), QPointF(mitte, bis));
            p.drawLine(QPointF(mitte - balken * 0.22, von), QPointF(mitte + balken * 0.22, von));
            p.drawLine(QPointF(mitte - balken * 0.22, bis), QPointF(mitte + balken * 0.22, bis));
        }
        p.save();
        p.translate(mitte, feld.bottom() + pt(5));
        p.rotate(-90);
        p.setPen(Qt::black);
        p.setFont(schrift(8));
        const QString text = QString::fromUtf8(BereichNr(k + 1).Achsentext).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        p.drawText(QRectF(-beschriftung + pt(10), -platz / 2, beschriftung - pt(10), platz),
                   Qt::AlignRight | Qt::AlignVCenter, text);
        p.restore();
    }
}

// A coloured band with the category's number and name, and a figure at the right.
qreal bereichsKopf(QPainter& p, qreal breite, int k, const QString& rechts)
{
    const qreal h = pt(18);
    p.fillRect(QRectF(0, 0, breite, h), Band);
    p.fillRect(QRectF(0, 0, pt(3), h), Marine);
    p.setPen(Marine);
    p.setFont(schrift(10.5, true));
    const QRectF text(pt(9), 0, breite - pt(18), h);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1  %2").arg(k).arg(QString::fromUtf8(BereichNr(k).Knopftext)));
    p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, rechts);
    return h;
}

void ueberschrift(Satz& satz, const QString& text)
{
    satz.neu(pt(30), [text, breite = satz.breite](QPainter& p) {
        p.setFont(schrift(13, true));
        p.setPen(Marine);
        p.drawText(QRectF(0, pt(8), breite, pt(18)), Qt::AlignLeft | Qt::AlignVCenter, text);
    });
    satz.mitNaechstem();
}

void titelBlock(Satz& satz, const QString& oben, const QString& name, const QStringList& zeilen)
{
    // A long name wraps; only beyond three lines is it cut.
    const QFont gross = schrift(20, true);
    const QString kurz = satz.masse(gross).elidedText(name, Qt::ElideRight, satz.breite * 2.9);
    const qreal nameH = std::max(satz.textHoehe(gross, satz.breite, kurz), pt(24));
    const qreal unten = pt(18) + nameH + pt(4);
    const qreal h = unten + zeilen.size() * pt(14) + pt(12);
    satz.neu(h, [=, breite = satz.breite, &satz](QPainter& p) {
        p.setPen(Marine);
        p.setFont(schrift(9, true));
        p.drawText(QRectF(0, 0, breite, pt(12)), Qt::AlignLeft | Qt::AlignVCenter, oben);
        p.setPen(Qt::black);
        p.setFont(gross);
        p.drawText(QRectF(0, pt(16), breite, nameH), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, kurz);
        p.setFont(schrift(10));
        for (int i = 0; i < zeilen.size(); ++i)
            p.drawText(QRectF(0, unten + i * pt(14), breite, pt(14)), Qt::AlignLeft | Qt::AlignVCenter,
                       satz.masse(schrift(10)).elidedText(zeilen[i], Qt::ElideMiddle, breite));
        p.setPen(QPen(Marine, pt(1.2)));
        p.drawLine(QPointF(0, h - pt(6)), QPointF(breite, h - pt(6)));
    }, true);
}

// ---- a person's section ----

void personAbschnitt(Satz& satz, const Person& person)
{
    satz.abschnitt(anzeigeName(person));
    titelBlock(satz, QStringLiteral("KELMO-Auswertung · Ziel- und Zeitmanagement"), anzeigeName(person),
               {QStringLiteral("Datei: %1 · Stand: %2")
                    .arg(einzeilig(QFileInfo(person.datei).fileName()), datumText(person.stand)),
                QStringLiteral("%1 von %2 Aussagen beantwortet · Teil 1 %3 · Teil 2 %4")
                    .arg(person.beantwortet())
                    .arg(AnzahlAussagen)
                    .arg(person.teil1Fertig ? QStringLiteral("bearbeitet") : QStringLiteral("nicht bearbeitet"),
                         person.teil2Fertig ? QStringLiteral("bearbeitet") : QStringLiteral("nicht bearbeitet"))});
    satz.neu(pt(270), [&person, breite = satz.breite](QPainter& p) {
        diagramm(p, QRectF(0, pt(4), breite, pt(256)), QStringLiteral("KELMO-Auswertung"), person.prozent, nullptr);
    });

    // Columns of a statement row: number, sentence, answer, bar, figure.
    const qreal nr = pt(18), antwortB = pt(82), balkenB = pt(84), zahlB = pt(34), luft = pt(8);
    const qreal textB = satz.breite - nr - antwortB - balkenB - zahlB - 3 * luft;
    const QFont text = schrift(9);
    for (int k = 1; k <= AnzahlBereiche; ++k) {
        std::array<qreal, AussagenProBereich> hoehen{};
        const auto nummern = AussagenVon(k);
        qreal h = pt(22);
        for (int j = 0; j < AussagenProBereich; ++j) {
            hoehen[j] = std::max(satz.textHoehe(text, textB, aussageTeile(nummern[j]).second), pt(11)) + pt(7);
            h += hoehen[j];
        }
        h += pt(8);
        satz.neu(h, [=, &person, breite = satz.breite](QPainter& p) {
            qreal y = bereichsKopf(p, breite, k, prozentText(person.prozent[k - 1])) + pt(4);
            for (int j = 0; j < AussagenProBereich; ++j) {
                const int n = nummern[j];
                const std::int32_t a = person.antwort[n - 1];
                const auto [nummer, satzText] = aussageTeile(n);
                const qreal zeile = hoehen[j];
                if (j % 2 == 1)
                    p.fillRect(QRectF(0, y, breite, zeile), Streifen);
                const qreal oben = y + pt(3.5);
                p.setFont(text);
                p.setPen(Qt::black);
                p.drawText(QRectF(0, oben, nr - pt(3), zeile), Qt::AlignRight | Qt::AlignTop, nummer);
                qreal x = nr + luft;
                p.drawText(QRectF(x, oben, textB, zeile), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, satzText);
                x += textB + luft;
                p.setPen(SpalteVon(a) < AnzahlStufen ? QColor(Qt::black) : Grau);
                p.drawText(QRectF(x, oben, antwortB, zeile), Qt::AlignLeft | Qt::AlignTop, AntwortText(a));
                x += antwortB + luft;
                // The detail windows' bar: white, filled red from the left,
                // held to 0..100 like the gauge.
                const int prozent = std::clamp<std::int32_t>(AussageProzent(a), 0, 100);
                const QRectF balken(x, oben + pt(0.5), balkenB, pt(10));
                p.fillRect(balken, Qt::white);
                p.fillRect(QRectF(balken.left(), balken.top(), balken.width() * prozent / 100, balken.height()), Rot);
                p.setPen(QPen(Qt::black, pt(0.5)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(balken);
                p.setPen(Qt::black);
                p.drawText(QRectF(x + balkenB, oben, zahlB, pt(11)), Qt::AlignRight | Qt::AlignVCenter,
                           prozentText(prozent));
                y += zeile;
            }
        });
    }
    satz.personEnde();
}

// ---- the group summary ----

void gruppenAbschnitt(Satz& satz, const QList<Person>& personen, const Gruppe& gruppe)
{
    const QLocale deutsch(QLocale::German);
    satz.abschnitt(QStringLiteral("Gruppenübersicht"));
    titelBlock(satz, QStringLiteral("KELMO-Auswertung · Ziel- und Zeitmanagement"),
               QStringLiteral("Gruppenübersicht"),
               {QStringLiteral("%1 Personen · erstellt am %2")
                    .arg(gruppe.personen)
                    .arg(datumText(QDateTime::currentDateTime()))});

    satz.neu(pt(290), [&gruppe, breite = satz.breite](QPainter& p) {
        std::array<double, AnzahlBereiche> mittel{};
        for (int k = 1; k <= AnzahlBereiche; ++k)
            mittel[k - 1] = gruppe.mittel(k);
        diagramm(p, QRectF(0, pt(4), breite, pt(256)), QStringLiteral("KELMO-Auswertung der Gruppe"), mittel, &gruppe);
        // Legend: a sample of each mark beside its meaning.
        p.setFont(schrift(8));
        const qreal y = pt(270);
        p.fillRect(QRectF(0, y - pt(4), pt(8), pt(8)), Marine);
        p.setPen(QPen(Spanne, pt(1.6), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(pt(134), y - pt(4.5)), QPointF(pt(134), y + pt(4.5)));
        p.setPen(Grau);
        p.drawText(QRectF(pt(12), y - pt(6), pt(118), pt(12)), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Mittelwert der Gruppe"));
        p.drawText(QRectF(pt(140), y - pt(6), breite, pt(12)), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("vom niedrigsten bis zum höchsten Wert"));
    });

    // Per category: mean, lowest and highest value.
    const qreal zahlB = pt(78), zeileH = pt(16);
    satz.neu(zeileH * (AnzahlBereiche + 1) + pt(12), [&gruppe, deutsch, zahlB, zeileH, breite = satz.breite](QPainter& p) {
        const QStringList kopf{QStringLiteral("Mittelwert"), QStringLiteral("niedrigster"), QStringLiteral("höchster")};
        p.setFont(schrift(9, true));
        p.setPen(Qt::black);
        p.drawText(QRectF(pt(4), 0, breite, zeileH), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Bereich"));
        for (int s = 0; s < 3; ++s)
            p.drawText(QRectF(breite - (3 - s) * zahlB, 0, zahlB - pt(4), zeileH), Qt::AlignRight | Qt::AlignVCenter, kopf[s]);
        p.setPen(QPen(Qt::black, pt(0.6)));
        p.drawLine(QPointF(0, zeileH), QPointF(breite, zeileH));
        p.setFont(schrift(9));
        for (int k = 1; k <= AnzahlBereiche; ++k) {
            const qreal y = zeileH * k;
            if (k % 2 == 0)
                p.fillRect(QRectF(0, y, breite, zeileH), Streifen);
            p.setPen(Qt::black);
            p.drawText(QRectF(pt(4), y, breite, zeileH), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("%1  %2").arg(k).arg(QString::fromUtf8(BereichNr(k).Knopftext)));
            const QStringList zahlen{deutsch.toString(gruppe.mittel(k), 'f', 1) + QLatin1Char('%'),
                                     prozentText(gruppe.niedrigst[k - 1]), prozentText(gruppe.hoechst[k - 1])};
            for (int s = 0; s < 3; ++s)
                p.drawText(QRectF(breite - (3 - s) * zahlB, y, zahlB - pt(4), zeileH), Qt::AlignRight | Qt::AlignVCenter,
                           zahlen[s]);
        }
    });

    // Per statement: how many gave each answer.
    ueberschrift(satz, QStringLiteral("Antworten je Aussage"));
    QStringList spalten;
    for (int i = 0; i < AnzahlStufen; ++i)
        spalten << QString::fromUtf8(Antwortstufe(i).Antworttext);
    spalten << QStringLiteral("keine Antwort");
    if (gruppe.mitUngueltigen())
        spalten << QStringLiteral("ungültig");
    const qreal spalteB = pt(40), nr = pt(18);
    const qreal textB = satz.breite - nr - pt(6) - spalten.size() * spalteB;
    const QFont text = schrift(8.5);
    for (int k = 1; k <= AnzahlBereiche; ++k) {
        const auto nummern = AussagenVon(k);
        std::array<qreal, AussagenProBereich> hoehen{};
        qreal h = pt(18) + pt(24);
        for (int j = 0; j < AussagenProBereich; ++j) {
            hoehen[j] = std::max(satz.textHoehe(text, textB, aussageTeile(nummern[j]).second), pt(10)) + pt(6);
            h += hoehen[j];
        }
        h += pt(10);
        satz.neu(h, [=, &gruppe, breite = satz.breite](QPainter& p) {
            qreal y = bereichsKopf(p, breite, k, QString());
            const qreal links = breite - spalten.size() * spalteB;
            p.setFont(schrift(7));
            p.setPen(Grau);
            for (int s = 0; s < spalten.size(); ++s)
                p.drawText(QRectF(links + s * spalteB, y + pt(2), spalteB, pt(20)),
                           Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, spalten[s]);
            y += pt(24);
            for (int j = 0; j < AussagenProBereich; ++j) {
                const int n = nummern[j];
                const auto [nummer, satzText] = aussageTeile(n);
                if (j % 2 == 0)
                    p.fillRect(QRectF(0, y, breite, hoehen[j]), Streifen);
                const qreal oben = y + pt(3);
                p.setFont(text);
                p.setPen(Qt::black);
                p.drawText(QRectF(0, oben, nr - pt(3), hoehen[j]), Qt::AlignRight | Qt::AlignTop, nummer);
                p.drawText(QRectF(nr + pt(3), oben, textB, hoehen[j]), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                           satzText);
                for (int s = 0; s < spalten.size(); ++s) {
                    const int zahl = gruppe.anzahl[n - 1][s];
                    p.setPen(zahl == 0 ? Linie : QColor(Qt::black));
                    p.drawText(QRectF(links + s * spalteB, oben, spalteB, pt(10)), Qt::AlignHCenter | Qt::AlignVCenter,
                               QString::number(zahl));
                }
                y += hoehen[j];
            }
        });
    }

    // The people in this report.
    ueberschrift(satz, QStringLiteral("Personen in diesem Bericht"));
    struct Spalte {
        QString titel;
        qreal anteil;
    };
    const std::vector<Spalte> liste{{QStringLiteral("Nr."), 0.07},  {QStringLiteral("Name"), 0.30},
                                    {QStringLiteral("Datei"), 0.33}, {QStringLiteral("Stand"), 0.14},
                                    {QStringLiteral("beantwortet"), 0.16}};
    const qreal listeH = pt(15);
    const auto zeileMalen = [liste, listeH, breite = satz.breite, &satz](QPainter& p, const QStringList& felder) {
        qreal x = 0;
        for (std::size_t s = 0; s < liste.size(); ++s) {
            const qreal w = breite * liste[s].anteil;
            p.drawText(QRectF(x + pt(4), 0, w - pt(8), listeH), Qt::AlignLeft | Qt::AlignVCenter,
                       satz.masse(p.font()).elidedText(felder[s], Qt::ElideRight, w - pt(8)));
            x += w;
        }
    };
    const int kopf = satz.neu(listeH, [=, breite = satz.breite](QPainter& p) {
        p.setFont(schrift(9, true));
        p.setPen(Qt::black);
        QStringList titel;
        for (const Spalte& s : liste)
            titel << s.titel;
        zeileMalen(p, titel);
        p.setPen(QPen(Qt::black, pt(0.6)));
        p.drawLine(QPointF(0, listeH), QPointF(breite, listeH));
    });
    satz.mitNaechstem();
    for (int i = 0; i < personen.size(); ++i) {
        satz.neu(listeH, [=, &personen, breite = satz.breite](QPainter& p) {
            const Person& person = personen[i];
            if (i % 2 == 1)
                p.fillRect(QRectF(0, 0, breite, listeH), Streifen);
            p.setFont(schrift(9));
            p.setPen(Qt::black);
            zeileMalen(p, {QString::number(i + 1), anzeigeName(person), einzeilig(QFileInfo(person.datei).fileName()),
                           datumText(person.stand),
                           QStringLiteral("%1 von %2").arg(person.beantwortet()).arg(AnzahlAussagen)});
        }, false, kopf);
    }
}

}  // namespace

bool PdfSchreiben(QIODevice* ziel, const QList<Person>& personen, const Gruppe& gruppe, bool nurGruppe,
                  const std::function<bool()>& weiter, QString& fehler)
{
    QPdfWriter writer(ziel);
    writer.setResolution(Aufloesung);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 16, 20, 12),
                                     QPageLayout::Millimeter));
    writer.setCreator(QStringLiteral("KELMOBericht %1").arg(QString::fromLatin1(kelmo::Version)));
    writer.setTitle(personen.size() == 1
                        ? QStringLiteral("KELMO-Auswertung: %1").arg(anzeigeName(personen.first()))
                        : QStringLiteral("KELMO-Gruppenauswertung (%1 Personen)").arg(personen.size()));

    Satz satz(writer);
    if (personen.size() > 1)
        gruppenAbschnitt(satz, personen, gruppe);
    if (personen.size() == 1 || !nurGruppe)
        for (const Person& person : personen)
            personAbschnitt(satz, person);

    QPainter p;
    if (!p.begin(&writer)) {
        fehler = QStringLiteral("Der Bericht lässt sich nicht anlegen.");
        return false;
    }
    const bool fertig = satz.drucken(p, weiter, fehler);
    if (!p.end() && fertig) {
        fehler = QStringLiteral("Der Bericht ließ sich nicht fertig schreiben.");
        return false;
    }
    return fertig;
}

}  // namespace kelmo::bericht
