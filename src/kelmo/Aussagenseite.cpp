#include "Aussagenseite.h"

#include "Antwortbox.h"
#include "bitbtn.h"
#include "dialoge.h"
#include "fenster.h"
#include "fokus.h"
#include "glyphen.h"
#include "kelmoGLOBAL.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace kelmo {

namespace {

constexpr int BoxLinks = 496;
constexpr int BoxBreite = 137;
constexpr int BoxHoehe = 21;
constexpr int TextLinks = 16;
// A statement text box may grow to this width when the font needs more
// room than the layout gives; it must stay clear of the answer box.
constexpr int TextBreiteMax = BoxLinks - TextLinks - 2;

// Names of the statement text boxes by row; the same on both pages.
QString TextName(int zeile)
{
    static const int vorn[] = {2, 1, 4, 5};
    return QStringLiteral("Label%1").arg(zeile <= 4 ? vorn[zeile - 1] : zeile + 2);
}

// A text box one line high whose sentence runs on beyond its width: it
// shows the words that fit on the first line and nothing of the next.
class TEinzeiler : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        const int zeilen = std::max(1, height() / fontMetrics().lineSpacing());
        p.setClipRect(0, 0, width(), zeilen * fontMetrics().lineSpacing());
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
    }
};

}  // namespace

QFont SchriftAussage() { return SchriftSansSerif(13); }

TAussagenSeite::TAussagenSeite(const TSeitenLage& lage, QWidget* owner) : QDialog(owner), m_lage(lage)
{
    setWindowTitle(QString::fromUtf8(lage.titel));
    setFont(SchriftSansSerif(11));
    WeisserHintergrund(this);
    setSizeGripEnabled(false);

    BitBtn1 = new TBitBtn(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("Alles beantwortet"));
    BitBtn1->setGlyph(GlyphOk());
    BitBtn1->ModalResult = mrOk;
    BitBtn1->setGeometry(lage.allesBeantwortet);
    connect(BitBtn1, &TBitBtn::clicked, this, &TAussagenSeite::BitBtn1Click);

    const QFont schrift = SchriftAussage();
    const QFontMetrics masse(schrift);
    for (int k = 1; k <= AussagenProTeil; ++k) {
        const TZeilenLage& z = lage.zeilen[k - 1];
        const TAussage& aussage = Aussage(AussageVon(lage.teil, k));
        const QString zeile1 = QString::fromUtf8(aussage.Zeile1);
        const QString zeile2 = QString::fromUtf8(aussage.Zeile2);
        // Statements 17 and 30 hold the whole sentence in a one-line box;
        // the continuation line shows its end.
        const bool ganzerSatz = !zeile2.isEmpty() && zeile1.endsWith(zeile2);
        if (ganzerSatz) {
            auto* text = new TEinzeiler(zeile1, this);
            text->setObjectName(TextName(k));
            text->setFont(schrift);
            text->setWordWrap(true);
            text->setGeometry(TextLinks, z.top, z.breite, z.hoehe);
        } else if (z.breite == 0) {
            NeuesTextfeld(this, TextName(k), zeile1, QRect(TextLinks, z.top, 0, 0), schrift, false);
        } else {
            const int breite = std::clamp(masse.horizontalAdvance(zeile1) + 1, z.breite, TextBreiteMax);
            NeuesTextfeld(this, TextName(k), zeile1, QRect(TextLinks, z.top, breite, z.hoehe), schrift);
        }
        if (z.fortsetzung) {
            NeuesTextfeld(this, QString::fromUtf8(z.fortsetzung), zeile2,
                          QRect(z.fortsetzungLage, QSize(465, 18)), schrift);
        }

        auto* box = new TAntwortBox(this);
        box->setObjectName(QStringLiteral("ComboBox%1").arg(k));
        box->setFont(SchriftSansSerif(12));
        box->setGeometry(BoxLinks, z.top, BoxBreite, BoxHoehe);
        box->setAccessibleName(QString::fromStdString(Vorlesetext(AussageVon(lage.teil, k))));
        m_boxen[k - 1] = box;
    }

    BitBtn2 = new TBitBtn(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setKind(TBitBtnKind::bkCancel);
    BitBtn2->ModalResult = mrCancel;
    BitBtn2->setGeometry(648, 200, 121, 33);
    connect(BitBtn2, &TBitBtn::clicked, this, [this] { done(BitBtn2->ModalResult); });

    NeuesLogo(this, QRect(656, 24, 129, 129));
    NeueFusszeile(this, QString::fromUtf8(lage.fussName), lage.fuss.x(), lage.fuss.y());

    // Tab order: "Alles beantwortet", the answer boxes, "Abbrechen".
    QWidget* vorher = BitBtn1;
    for (TAntwortBox* box : m_boxen) {
        setTabOrder(vorher, box);
        vorher = box;
    }
    setTabOrder(vorher, BitBtn2);

    SetzeAussenGroesse(this, lage.aussenBreite, lage.aussenHoehe);
    FormCreate();
}

void TAussagenSeite::FormCreate()
{
    for (TAntwortBox* box : m_boxen) {
        for (const TAntwortstufe& stufe : Antwortstufen)
            box->addItem(QString::fromUtf8(stufe.Antworttext));
        box->SetzeItemIndex(-1);
    }
}

void TAussagenSeite::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Once per opening, when the page first shows: a later activation (a
    // return from another program) must not overwrite choices on the page,
    // and the boxes are loaded even if the window manager never activates it.
    if (!m_geladen && !e->spontaneous())
        FormActivate();
}

void TAussagenSeite::FormActivate()
{
    for (int k = 1; k <= AussagenProTeil; ++k)
        Box(k)->SetzeItemIndex(AntwortVon(AussageVon(m_lage.teil, k)));
    m_geladen = true;
    TastaturFokus(Box(1));
}

void TAussagenSeite::FormClose()
{
    // A page that never loaded its answers has nothing of the user's to
    // store; writing its empty boxes would wipe the stored answers.
    if (!m_geladen)
        return;
    std::array<std::int32_t, AussagenProTeil> antworten{};
    for (int k = 1; k <= AussagenProTeil; ++k)
        antworten[k - 1] = Box(k)->ItemIndex();
    TeilSpeichern(Daten, m_lage.teil, antworten);
}

void TAussagenSeite::done(int r)
{
    FormClose();
    QDialog::done(r);
}

void TAussagenSeite::closeEvent(QCloseEvent* e)
{
    FormClose();
    QDialog::closeEvent(e);
}

void TAussagenSeite::BitBtn1Click()
{
    setResult(BitBtn1->ModalResult);
    close();
}

void TAussagenSeite::keyPressEvent(QKeyEvent* e)
{
    const auto modifiers = e->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // Enter moves on like Tab, focus frame included; a focused button
        // has taken it already.
        setAttribute(Qt::WA_KeyboardFocusChange);
        focusNextChild();
        e->accept();
        return;
    }
    if (modifiers == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        DrueckeAbbrechen(this);
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace kelmo
