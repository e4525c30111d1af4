#include "dialoge.h"

#include "anwendung.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace kelmo {

namespace {

EchteDialoge echteDialoge;
Dialoge* aktiveDialoge = &echteDialoge;

QString titel() { return Anwendungstitel(); }

void zeige(QWidget* eltern, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, titel(), text, QMessageBox::NoButton, eltern);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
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
    if (!wahl.dateiname.isEmpty()) {
        const QFileInfo info(wahl.dateiname);
        if (info.isAbsolute())
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
}

std::optional<QString> ausfuehren(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString Startordner()
{
    const QDir heim = QDir::home();
    const QString ordner = heim.filePath(QStringLiteral("vandrik-qxt"));
    return QDir(ordner).exists() ? ordner : heim.absolutePath();
}

Dialoge& Dialoge::aktuell() { return *aktiveDialoge; }

void Dialoge::setze(Dialoge* dialoge) { aktiveDialoge = dialoge ? dialoge : &echteDialoge; }

int EchteDialoge::Frage(QWidget* eltern, const QString& text, Knoepfe knoepfe)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigung"), text, QMessageBox::NoButton, eltern);
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    QPushButton* abbrechen = nullptr;
    if (knoepfe == Knoepfe::JaNeinAbbrechen)
        abbrechen = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(ja);
    box.setEscapeButton(abbrechen ? abbrechen : nein);
    box.exec();
    if (box.clickedButton() == ja)
        return mrYes;
    if (box.clickedButton() == nein)
        return mrNo;
    return mrCancel;
}

void EchteDialoge::Meldung(QWidget* eltern, const QString& text) { zeige(eltern, text, QMessageBox::NoIcon); }

void EchteDialoge::Fehler(QWidget* eltern, const QString& text) { zeige(eltern, text, QMessageBox::Critical); }

std::optional<QString> EchteDialoge::Oeffnen(QWidget* eltern, const DateiWahl& wahl)
{
    QFileDialog dialog(eltern);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(wahl.nurVorhandene ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    richteEin(dialog, wahl);
    return ausfuehren(dialog);
}

std::optional<QString> EchteDialoge::Speichern(QWidget* eltern, const DateiWahl& wahl)
{
    QFileDialog dialog(eltern);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    richteEin(dialog, wahl);
    return ausfuehren(dialog);
}

QStringList EchteDialoge::OeffnenMehrere(QWidget* eltern, const DateiWahl& wahl)
{
    QFileDialog dialog(eltern);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    richteEin(dialog, wahl);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

}  // namespace kelmo
