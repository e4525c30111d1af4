#include "KELMOauswdetail.h"

#include "Aufnahme.h"
#include "Dateien.h"
#include "bewertung.h"
#include "bitbtn.h"
#include "dialoge.h"
#include "fenster.h"
#include "fokus.h"
#include "gauge.h"
#include "glyphen.h"
#include "kelmoGLOBAL.h"

#include <QKeyEvent>
#include <QLabel>

namespace kelmo {

namespace {

constexpr std::array<int, 6> sechsmal(int wert) { return {wert, wert, wert, wert, wert, wert}; }

constexpr std::array<int, 6> GaugeObenNormal = {24, 62, 102, 142, 182, 222};
// In category 6 the fourth bar moves up to the two-line statement 33.
constexpr std::array<int, 6> GaugeObenKategorie6 = {24, 62, 102, 134, 182, 222};

// Rows: top, width, height of each statement's first label; then the bars,
// the outer height, the close button and the footer notice.
const std::array<TDetailLayout, AnzahlBereiche> Layouts = {{
    {{23, 63, 103, 143, 183, 223}, {388, 465, 465, 388, 465, 465}, sechsmal(21), GaugeObenNormal, 362,
     {335, 265}, {11, 312}},
    {{23, 63, 101, 143, 183, 221}, {388, 465, 465, 388, 465, 465}, sechsmal(21), GaugeObenNormal, 362,
     {335, 257}, {11, 304}},
    {{23, 63, 101, 143, 181, 221}, {388, 473, 465, 505, 465, 465}, sechsmal(21), GaugeObenNormal, 362,
     {335, 257}, {19, 304}},
    // Statement 4's first line sizes itself to its text.
    {{39, 87, 117, 151, 183, 221}, {0, 465, 465, 465, 465, 465}, {0, 18, 18, 18, 18, 18}, GaugeObenNormal, 362,
     {335, 257}, {19, 312}},
    {{23, 63, 101, 143, 183, 221}, {465, 465, 465, 465, 473, 473}, sechsmal(21), GaugeObenNormal, 362,
     {327, 265}, {19, 312}},
    {{23, 60, 101, 130, 183, 221}, sechsmal(465), {21, 21, 18, 21, 21, 21}, GaugeObenKategorie6, 362,
     {335, 257}, {19, 304}},
    {{23, 52, 95, 135, 175, 215}, sechsmal(465), {21, 18, 21, 21, 21, 21}, GaugeObenNormal, 375,
     {335, 265}, {11, 317}},
    {{23, 52, 93, 132, 172, 213}, sechsmal(465), {21, 18, 21, 21, 21, 21}, GaugeObenNormal, 362,
     {335, 257}, {11, 312}},
    {{28, 68, 109, 148, 188, 221}, {465, 465, 513, 465, 465, 465}, sechsmal(21), GaugeObenNormal, 362,
     {335, 265}, {19, 312}},
}};

constexpr int LabelLinks = 16;
constexpr int KnopfBreite = 121;
constexpr int KnopfHoehe = 33;

// The snapshot keeps BitBtn1's top plus these rows, counted from the top of
// the title bar. Title bar and upper frame together are higher than that,
// so the picture ends a few rows above the close button: neither the button
// nor the footer is in it.
constexpr int BildUeberKnopf = 16;

}  // namespace

// Categories count from 1 and the table from 0, so category 6 reads Layouts[5]. The index is not
// checked here: c must be 1..9, since 0 would wrap to a huge std::size_t.
const TDetailLayout& DetailLayout(int c) { return Layouts[static_cast<std::size_t>(c - 1)]; }

// n is the statement's own number, not its row in the window. A number without a case gets the
// null point (0, 0), so callers ask DetailMitZeile2 first.
QPoint Zeile2Position(int n)
{
    switch (n) {
    case 4:
        return {16, 55};  // statement 4 indents by its own leading blanks
    case 16:
    case 17:
        return {34, 68};
    case 33:
        return {34, 148};
    default:
        return {};
    }
}

Tkelmoauswdetailfrm::Tkelmoauswdetailfrm(int c, QWidget* owner, const QString& bildordner)
    : QDialog(owner), m_c(c), m_bildordner(bildordner)
{
    const TDetailLayout& layout = DetailLayout(c);
    setWindowTitle(QString::fromUtf8(BereichNr(c).Fenstertitel));
    setFont(SchriftSansSerif(11));
    WeisserHintergrund(this);

    const auto aussagen = AussagenVon(c);
    const QFont textSchrift = SchriftSansSerif(13);
    for (std::size_t k = 0; k < aussagen.size(); ++k) {
        const int n = aussagen[k];
        const QRect rect(LabelLinks, layout.zeileOben[k], layout.zeileBreite[k], layout.zeileHoehe[k]);
        NeuesTextfeld(this, QStringLiteral("Label%1").arg(k + 1), QString::fromUtf8(DetailZeile1(n)),
                      layout.zeileBreite[k] == 0 ? QRect(rect.topLeft(), QSize()) : rect, textSchrift);
        if (DetailMitZeile2(n))
            NeuesTextfeld(this, QStringLiteral("Label%1Zeile2").arg(k + 1), QString::fromUtf8(Aussage(n).Zeile2),
                          QRect(Zeile2Position(n), QSize(Zeile2Breite, Zeile2Hoehe)), textSchrift);

        auto* gauge = new TGauge(this);
        gauge->setObjectName(QStringLiteral("Gauge%1").arg(k + 1));
        gauge->setGeometry(GaugeLinks, layout.gaugeOben[k], GaugeBreite, GaugeHoehe);
        gauge->setFont(SchriftSansSerif(11));
        gauge->setAccessibleName(QString::fromStdString(Vorlesetext(n)));
        Gauge[k] = gauge;
    }

    NeueFusszeile(this, QStringLiteral("Label7"), layout.fusszeile.x(), layout.fusszeile.y());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(552, 278, 49, 25);
    Image1->hide();

    BitBtn1 = new TBitBtn(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("S&chließen"));
    BitBtn1->setGlyph(GlyphSchliessen());
    BitBtn1->setGeometry(QRect(layout.knopf, QSize(KnopfBreite, KnopfHoehe)));
    TastaturFokus(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &Tkelmoauswdetailfrm::BitBtn1Click);

    SetzeAussenGroesse(this, DetailAussenBreite, layout.aussenHoehe);
    FormCreate();
}

void Tkelmoauswdetailfrm::FormCreate()
{
    // Each statement number leads to its answer and the answer to the percentage shown. Rows match
    // the constructor's because both walk AussagenVon(m_c) in the same order.
    const auto aussagen = AussagenVon(m_c);
    for (std::size_t k = 0; k < aussagen.size(); ++k)
        Gauge[k]->setProgress(AussageProzent(AntwortVon(aussagen[k])));
}

void Tkelmoauswdetailfrm::BitBtn1Click()
{
    if (GrafikenSpeichern) {
        // The rows below are cut off, whatever the window's current height.
        const auto crop = static_cast<std::uint16_t>(frameGeometry().height() - BitBtn1->y() - BildUeberKnopf);
        const QString name = DateinameText(Kurzname) + QString::fromUtf8(BereichNr(m_c).Bildendung);
        if (!AufnahmeSpeichern(this, crop, name, m_bildordner))
            return;  // the failure has been shown; the window stays open
    }
    done(mrCancel);
}

void Tkelmoauswdetailfrm::keyPressEvent(QKeyEvent* e)
{
    // Esc does not close a detail window: only "Schließen" or the title bar do.
    if (e->key() == Qt::Key_Escape || e->matches(QKeySequence::Cancel)) {
        // Returning after this skips QDialog's own handler, which would reject the dialog on
        // Escape.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace kelmo
