#include "dialoge.h"

#include "anwendung.h"
#include "Dateien.h"
#include "fenster.h"
#include "namensanzeige.h"
#include "startordner.h"
#include "textumbruch.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QFormLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

namespace kelmo {

namespace {

EchteDialoge echteDialoge;
Dialoge* aktiveDialoge = &echteDialoge;

QString titel() { return Anwendungstitel(); }

// The toolkit's message box, shown the way the programs promise: the text as
// plain text (a file name such as "<img src=p>.dat" is a name, never
// markup), a sentence that fits the screen on one line, long names broken
// so they show whole, the caption whole in the title bar, and the outer
// frame centred on the screen.
class Meldungsfenster : public QMessageBox {
public:
    Meldungsfenster(Icon icon, const QString& titel, const QString& text, QWidget* eltern)
        : QMessageBox(icon, titel, QString(), NoButton, eltern)
    {
        setTextFormat(Qt::PlainText);
        // A name too long for the screen is shown with its middle cut out;
        // "Details" holds the whole text, selectable.
        const QString gezeigt = OhneUeberlaenge(text, hoechsteNamenslaenge());
        setText(Umbrechbar(gezeigt));
        if (gezeigt != text)
            setDetailedText(text);
        BereiteZentrierenVor(this);
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);  // sizes the box
        passeGroesseAn();
        // Sized from here on only this box's way: the first box of its kind
        // waits for its frame in an event loop before it is mapped, and a
        // layout request handled there the toolkit's way would size it anew.
        m_platziert = true;
        ZentriereAufSchirm(this);
    }

    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::LayoutRequest || !m_platziert)
            return QMessageBox::event(e);
        // The toolkit's message box sizes itself its own way on every layout
        // request, and this box then back: each resize of a shown window
        // hands the window manager its position as the client's, which can
        // put the frame 20 px higher. Sized here only, and centred again when
        // the size really changed.
        const bool erledigt = QDialog::event(e);
        const QSize vorher = size();
        passeGroesseAn();
        if (size() != vorher)
            ZentriereNachGroessenaenderung(this);
        return erledigt;
    }

private:
    // As many characters as fill a third of the screen's height in lines
    // half its width long: the box then stays well within the screen.
    int hoechsteNamenslaenge() const
    {
        const QScreen* schirm = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect flaeche = schirm ? schirm->availableGeometry() : QRect(0, 0, 1024, 768);
        const QFontMetrics masse(font());
        const int zeilen = qMax(3, flaeche.height() / 3 / qMax(1, masse.lineSpacing()));
        const int jeZeile = qMax(20, flaeche.width() / 2 / qMax(1, masse.averageCharWidth()));
        return zeilen * jeZeile;
    }

    void passeGroesseAn()
    {
        auto* feld = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!feld || !layout())
            return;
        const QRect schirm = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        // The toolkit breaks every text wider than half the screen; one that
        // fits into most of it stays on its line. Decided before the box is
        // shown: trying the text on one line resizes the box for a moment.
        if (!m_platziert && !feld->text().contains(QLatin1Char('\n'))) {
            const bool umbruch = feld->wordWrap();
            feld->setWordWrap(false);
            layout()->activate();
            if (layout()->totalMinimumSize().width() > schirm.width() * 3 / 4)
                feld->setWordWrap(umbruch);
        }
        layout()->activate();
        const int breite = qMax(feld->wordWrap() ? width() : layout()->totalMinimumSize().width(),
                                TitelleistenBreite(windowTitle()));
        const int hoehe = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(breite)
                                                        : layout()->totalMinimumSize().height();
        setFixedSize(breite, qMax(hoehe, layout()->totalMinimumSize().height()));
        // Changing the label asked for a new layout, which would size the
        // box the toolkit's way again.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    bool m_platziert = false;  // shown and handed to the window manager
};

void zeige(QWidget* eltern, const QString& text, QMessageBox::Icon icon)
{
    Meldungsfenster box(icon, titel(), text, eltern);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

// Wide enough that the size, type and date columns show their texts whole
// beside the names.
void passeDateiansichtAn(QFileDialog& dialog)
{
    const QFontMetrics fm(dialog.font());
    dialog.resize(qMax(dialog.width(), fm.horizontalAdvance(QLatin1Char('x')) * 120), qMax(dialog.height(), fm.height() * 30));
    auto* liste = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!liste)
        return;
    QHeaderView* kopf = liste->header();
    const int rand = fm.horizontalAdvance(QStringLiteral("MMM"));
    const QStringList muster = {QStringLiteral("1.023,9 KiB"), QStringLiteral("unbekannt Datei"),
                                QStringLiteral("28 Sep 2099 23:59:59")};
    for (int spalte = 1; spalte <= muster.size() && spalte < kopf->count(); ++spalte)
        kopf->resizeSection(spalte, qMax(kopf->sectionSize(spalte), fm.horizontalAdvance(muster[spalte - 1]) + rand));
    // Longer texts than these widen their column once the folder is read.
    if (auto* modell = dialog.findChild<QFileSystemModel*>()) {
        QObject::connect(modell, &QFileSystemModel::directoryLoaded, liste, [liste] {
            QHeaderView* k = liste->header();
            for (int spalte = 1; spalte < k->count(); ++spalte) {
                const int vorher = k->sectionSize(spalte);
                liste->resizeColumnToContents(spalte);
                k->resizeSection(spalte, qMax(vorher, k->sectionSize(spalte)));
            }
        });
    }
}

void richteEin(QFileDialog& dialog, const DateiWahl& wahl)
{
    // Qt's own dialog: it speaks the loaded German translation everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !wahl.ueberschreibenFragen);
    if (!wahl.ordner.isEmpty())
        dialog.setDirectory(wahl.ordner);
    if (!wahl.endung.isEmpty())
        dialog.setDefaultSuffix(wahl.endung);
    if (!wahl.filter.isEmpty())
        dialog.setNameFilter(wahl.filter);
    if (!wahl.titel.isEmpty())
        dialog.setWindowTitle(wahl.titel);
    if (!wahl.dateiname.isEmpty()) {
        // A name with a folder part starts in that folder, a relative one
        // seen from the working folder, as the program would open it.
        const QFileInfo info(wahl.dateiname);
        if (info.isAbsolute() || wahl.dateiname.contains(QLatin1Char('/')))
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    passeDateiansichtAn(dialog);
}

// A save dialog that asks DateiWahl::ablehnen as a name is accepted, and
// so before its own question whether to replace the file.
class PruefenderDialog : public QFileDialog {
public:
    PruefenderDialog(QWidget* eltern, const DateiWahl& wahl)
        : QFileDialog(eltern), m_ablehnen(wahl.ablehnen)
    {
    }

    void accept() override
    {
        const QStringList dateien = selectedFiles();
        // A folder's name opens the folder, as the dialog does it.
        if (m_ablehnen && !dateien.isEmpty() && !QFileInfo(dateien.constFirst()).isDir())
            if (const auto grund = m_ablehnen(dateien.constFirst())) {
                zeige(this, *grund, QMessageBox::Critical);
                return;
            }
        QFileDialog::accept();
    }

private:
    std::function<std::optional<QString>(const QString&)> m_ablehnen;
};

std::optional<QString> ausfuehren(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// Why the choice `gewaehlt` cannot be taken, or nothing when it names one
// file or folder.
std::optional<QString> unklar(const QString& gewaehlt, const QString& was, const QString& ausweg)
{
    if (DateinameAusQt(gewaehlt))
        return std::nullopt;
    return UnklareWahlText({InAnfuehrung(QDir::toNativeSeparators(gewaehlt))}, was, ausweg);
}

enum class Dialogart { Oeffnen, Speichern, Ordner };

std::optional<QString> eindeutigWaehlen(QWidget* eltern, DateiWahl wahl, Dialogart art, const QString& ausweg,
                                        QString* imDialog)
{
    const QString was = art == Dialogart::Ordner ? QStringLiteral("Ordner") : QStringLiteral("Dateien");
    if (art == Dialogart::Speichern) {
        auto zuvor = wahl.ablehnen;
        wahl.ablehnen = [zuvor, was, ausweg](const QString& gewaehlt) -> std::optional<QString> {
            if (auto grund = unklar(gewaehlt, was, ausweg))
                return grund;
            return zuvor ? zuvor(gewaehlt) : std::nullopt;
        };
    }
    for (;;) {
        Dialoge& d = Dialoge::aktuell();
        const std::optional<QString> gewaehlt = art == Dialogart::Oeffnen ? d.Oeffnen(eltern, wahl)
            : art == Dialogart::Speichern                                 ? d.Speichern(eltern, wahl)
                                                                          : d.Ordner(eltern, wahl);
        if (!gewaehlt)
            return std::nullopt;
        if (auto name = DateinameAusQt(*gewaehlt)) {
            if (imDialog)
                *imDialog = *gewaehlt;
            return name;
        }
        d.Fehler(eltern, *unklar(*gewaehlt, was, ausweg));
        if (art == Dialogart::Ordner)
            wahl.ordner = *gewaehlt;
        else
            wahl.dateiname = *gewaehlt;
    }
}

}  // namespace

Dialoge& Dialoge::aktuell() { return *aktiveDialoge; }

void Dialoge::setze(Dialoge* dialoge) { aktiveDialoge = dialoge ? dialoge : &echteDialoge; }

int EchteDialoge::Frage(QWidget* eltern, const QString& text, Knoepfe knoepfe)
{
    Meldungsfenster box(QMessageBox::Question, QStringLiteral("Bestätigung"), text, eltern);
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    QPushButton* abbrechen = nullptr;
    if (knoepfe == Knoepfe::JaNeinAbbrechen)
        abbrechen = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(knoepfe == Knoepfe::JaNeinVorgabeNein ? nein : ja);
    box.setEscapeButton(abbrechen ? abbrechen : nein);
    box.exec();
    if (box.clickedButton() == ja)
        return mrYes;
    if (box.clickedButton() == nein)
        return mrNo;
    return mrCancel;
}

int EchteDialoge::Wahl(QWidget* eltern, const QString& text, const QStringList& antworten)
{
    Meldungsfenster box(QMessageBox::Question, QStringLiteral("Bestätigung"), text, eltern);
    QList<QPushButton*> knoepfe;
    for (const QString& antwort : antworten)
        knoepfe << box.addButton(antwort, QMessageBox::AcceptRole);
    QPushButton* abbrechen = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    if (!knoepfe.isEmpty())
        box.setDefaultButton(knoepfe.first());
    box.setEscapeButton(abbrechen);
    box.exec();
    return static_cast<int>(knoepfe.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
}

void EchteDialoge::Meldung(QWidget* eltern, const QString& text) { zeige(eltern, text, QMessageBox::NoIcon); }

void EchteDialoge::Fehler(QWidget* eltern, const QString& text) { zeige(eltern, text, QMessageBox::Critical); }

bool EchteDialoge::Abschluss(QWidget* eltern, const Abschlussmeldung& meldung)
{
    Meldungsfenster box(meldung.warnung ? QMessageBox::Warning : QMessageBox::Information, titel(), meldung.text,
                        eltern);
    if (!meldung.details.isEmpty())
        box.setDetailedText(box.detailedText().isEmpty() ? meldung.details
                                                         : box.detailedText() + QStringLiteral("\n\n") + meldung.details);
    QPushButton* aktion = box.addButton(meldung.aktion, QMessageBox::ActionRole);
    QPushButton* schliessen = box.addButton(QStringLiteral("S&chließen"), QMessageBox::RejectRole);
    box.setDefaultButton(aktion);
    box.setEscapeButton(schliessen);
    box.exec();
    return box.clickedButton() == aktion;
}

std::optional<QString> EchteDialoge::Oeffnen(QWidget* eltern, const DateiWahl& wahl)
{
    QFileDialog dialog(eltern);
    // A new file dialog opens files: setting that mode again would only
    // build its buttons anew before the dialog shows.
    dialog.setFileMode(wahl.nurVorhandene ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    richteEin(dialog, wahl);
    return ausfuehren(dialog);
}

std::optional<QString> EchteDialoge::Speichern(QWidget* eltern, const DateiWahl& wahl)
{
    PruefenderDialog dialog(eltern, wahl);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    richteEin(dialog, wahl);
    return ausfuehren(dialog);
}

QStringList EchteDialoge::OeffnenMehrere(QWidget* eltern, const DateiWahl& wahl)
{
    QFileDialog dialog(eltern);
    // Opens, as a new file dialog does (see Oeffnen).
    dialog.setFileMode(QFileDialog::ExistingFiles);
    richteEin(dialog, wahl);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

std::optional<QString> EchteDialoge::Ordner(QWidget* eltern, const DateiWahl& wahl)
{
    QFileDialog dialog(eltern);
    // Opens, as a new file dialog does (see Oeffnen).
    // Not ShowDirsOnly: the data files inside show which folder is meant.
    dialog.setFileMode(QFileDialog::Directory);
    richteEin(dialog, wahl);
    return ausfuehren(dialog);
}

std::optional<Formular> EchteDialoge::Ausfuellen(QWidget* eltern, const Formular& formular)
{
    QDialog dialog(eltern);
    dialog.setWindowTitle(formular.titel);
    auto* aussen = new QVBoxLayout(&dialog);
    auto* text = new QLabel(formular.text);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    aussen->addWidget(text);
    auto* felder = new QFormLayout;
    aussen->addLayout(felder);
    QList<QLineEdit*> zeilen;
    for (const Formular::Feld& feld : formular.felder) {
        auto* zeile = new QLineEdit(feld.wert);
        zeile->setMinimumWidth(zeile->fontMetrics().averageCharWidth() * 48);
        zeilen << zeile;
        auto* beschriftung = new QLabel(feld.beschriftung);
        beschriftung->setBuddy(zeile);
        if (!feld.bild) {
            felder->addRow(beschriftung, zeile);
            continue;
        }
        auto* reihe = new QHBoxLayout;
        reihe->addWidget(zeile, 1);
        auto* waehlen = new QPushButton(QStringLiteral("&Bild…"));
        auto* leeren = new QPushButton(QStringLiteral("&Kein Bild"));
        // Return in a field is "&Weiter", never one of these.
        waehlen->setAutoDefault(false);
        leeren->setAutoDefault(false);
        waehlen->setAccessibleName(QStringLiteral("Bild wählen"));
        reihe->addWidget(waehlen);
        reihe->addWidget(leeren);
        felder->addRow(beschriftung, reihe);
        QObject::connect(waehlen, &QPushButton::clicked, &dialog, [&dialog, zeile] {
            DateiWahl wahl;
            wahl.dateiname = zeile->text();
            wahl.ordner = zeile->text().isEmpty() ? Startordner() : QFileInfo(zeile->text()).absolutePath();
            wahl.nurVorhandene = true;
            wahl.filter = QStringLiteral("Bilder (*.png *.jpg *.jpeg);;Alle Dateien (*)");
            if (const auto gewaehlt = Dialoge::aktuell().Oeffnen(&dialog, wahl))
                zeile->setText(*gewaehlt);
        });
        QObject::connect(leeren, &QPushButton::clicked, zeile, &QLineEdit::clear);
    }
    QList<QCheckBox*> kaestchen;
    for (const Formular::Kreuz& kreuz : formular.kreuze) {
        auto* k = new QCheckBox(kreuz.beschriftung);
        k->setChecked(kreuz.an);
        kaestchen << k;
        aussen->addWidget(k);
    }
    auto* knoepfe = new QDialogButtonBox;
    QPushButton* weiter = knoepfe->addButton(QStringLiteral("&Weiter"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    aussen->addWidget(knoepfe);
    // Once in the dialog: a default button is the default of its window.
    weiter->setDefault(true);
    if (!zeilen.isEmpty())
        zeilen.first()->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    Formular ausgefuellt = formular;
    for (int i = 0; i < zeilen.size(); ++i)
        ausgefuellt.felder[i].wert = zeilen[i]->text();
    for (int i = 0; i < kaestchen.size(); ++i)
        ausgefuellt.kreuze[i].an = kaestchen[i]->isChecked();
    return ausgefuellt;
}

std::optional<QString> DateiOeffnen(QWidget* eltern, DateiWahl wahl, const QString& ausweg, QString* imDialog)
{
    return eindeutigWaehlen(eltern, std::move(wahl), Dialogart::Oeffnen, ausweg, imDialog);
}

std::optional<QString> DateiSpeichern(QWidget* eltern, DateiWahl wahl, const QString& ausweg, QString* imDialog)
{
    return eindeutigWaehlen(eltern, std::move(wahl), Dialogart::Speichern, ausweg, imDialog);
}

std::optional<QString> OrdnerWaehlen(QWidget* eltern, DateiWahl wahl, const QString& ausweg)
{
    return eindeutigWaehlen(eltern, std::move(wahl), Dialogart::Ordner, ausweg, nullptr);
}

}  // namespace kelmo
