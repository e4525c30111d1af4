/*
 * Turns the key file into a Schluesseldatei and back, and derives the keys that rest on its
 * secret. Loading passes the bytes from PrivatLesen to lesen, which takes each value only in the
 * spelling that text() writes; saving passes the result of text() to PrivatSchreiben. Entry names
 * and form keys are HMACs over geheimnis, so a new secret voids them all, while Fingerabdruck
 * needs no secret. No state is kept between calls: the caller holds the Schluesseldatei and passes
 * it in.
 */
#include "Schluessel.h"

#include "Dateien.h"
#include "Meldungen.h"
#include "Dienst.h"

#include <QCryptographicHash>
#include <QDir>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

namespace kelmo::sammlung {

namespace {

// Lengths of the raw values. As base64url without padding, 16 bytes make 22 characters and 32
// bytes make 43. All but TeilnehmerBytes are checked by lesen, so changing one of those makes
// existing files count as damaged.
constexpr int SammlungBytes = 16;
constexpr int GeheimnisBytes = 32;
constexpr int TeilnehmerBytes = 16;
constexpr int EintragBytes = 16;
constexpr int FingerabdruckBytes = 32;
const char* const Kopfzeile = "KELMOSammlung 2";
// A file of the first kind holds no participants: their links were derived
// from the file's name, which a new participant of the same name inherited.
const char* const AlteKopfzeile = "KELMOSammlung 1";
// More than the fullest file ever written: a participant's line is 78 bytes.
constexpr std::size_t GroessteDatei = 512 + std::size_t(MeisteTeilnehmer) * 80;

QByteArray base64url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// The bytes of `text` when it is the base64url text of exactly `anzahl`
// bytes, written as this file writes it.
std::optional<QByteArray> bytesAus(const QByteArray& text, int anzahl)
{
    const auto d = QByteArray::fromBase64Encoding(text, QByteArray::Base64UrlEncoding
                                                            | QByteArray::AbortOnBase64DecodingErrors);
    // The 22 characters of 16 bytes carry 132 bits, four more than needed, so several texts decode
    // to the same bytes. Encoding again and comparing leaves one spelling per value and also turns
    // away padding.
    if (!d || d.decoded.size() != anzahl || base64url(d.decoded) != text)
        return std::nullopt;
    return d.decoded;
}

QByteArray hmac(const QByteArray& geheimnis, const QByteArray& text)
{
    return QMessageAuthenticationCode::hash(text, geheimnis, QCryptographicHash::Sha256);
}

std::optional<Schluesseldatei> lesen(const std::string& inhalt)
{
    QByteArray text = QByteArray::fromStdString(inhalt);
    // Written whole, the file always ends with its last line's end.
    if (!text.endsWith('\n'))
        return std::nullopt;
    text.chop(1);
    const QList<QByteArray> zeilen = text.split('\n');
    const bool alt = zeilen[0] == AlteKopfzeile;
    // split gives one element even for an empty text, so zeilen[0] can be read before the count is
    // checked. A file of the first kind must end after the secret; the next save writes it with
    // the current header.
    if (zeilen.size() < 3 || (zeilen[0] != Kopfzeile && !alt) || (alt && zeilen.size() != 3)
        || zeilen.size() - 3 > MeisteTeilnehmer || !zeilen[1].startsWith("sammlung ")
        || !zeilen[2].startsWith("geheimnis "))
        return std::nullopt;
    Schluesseldatei datei;
    // sammlung stays the text used in addresses and is decoded only to check it; geheimnis is kept
    // as raw bytes, since it is the HMAC key.
    datei.schluessel.sammlung = zeilen[1].mid(9);
    const auto geheim = bytesAus(zeilen[2].mid(10), GeheimnisBytes);
    if (!geheim || !bytesAus(datei.schluessel.sammlung, SammlungBytes))
        return std::nullopt;
    datei.schluessel.geheimnis = *geheim;
    for (qsizetype i = 3; i < zeilen.size(); ++i) {
        const QList<QByteArray> teile = zeilen[i].split(' ');
        if (teile.size() != 3 || teile[0] != "teilnehmer")
            return std::nullopt;
        const auto eintrag = bytesAus(teile[1], EintragBytes);
        const auto fingerabdruck = bytesAus(teile[2], FingerabdruckBytes);
        // A repeated entry counts as damage, because insert would silently replace the earlier
        // fingerprint.
        if (!eintrag || !fingerabdruck || datei.teilnehmer.contains(*eintrag))
            return std::nullopt;
        datei.teilnehmer.insert(*eintrag, *fingerabdruck);
    }
    return datei;
}

std::string text(const Schluesseldatei& datei)
{
    QList<QByteArray> eintraege = datei.teilnehmer.keys();
    // In a fixed order: the same participants, the same file.
    std::sort(eintraege.begin(), eintraege.end());
    QByteArray text = QByteArray(Kopfzeile) + "\nsammlung " + datei.schluessel.sammlung + "\ngeheimnis "
        + base64url(datei.schluessel.geheimnis) + '\n';
    for (const QByteArray& eintrag : eintraege)
        text += "teilnehmer " + base64url(eintrag) + ' ' + base64url(datei.teilnehmer.value(eintrag)) + '\n';
    return text.toStdString();
}

}  // namespace

QString SchluesselDatei(const QString& ordner)
{
    return QDir(ordner).filePath(QStringLiteral("KELMOSammlung.schluessel"));
}

std::optional<Schluesseldatei> SchluesselLaden(const QString& ordner, bool neu, QString& fehler)
{
    const QString datei = SchluesselDatei(ordner);
    if (!neu) {
        int systemfehler = 0;
        const auto inhalt = PrivatLesen(DateinameBytes(datei), GroessteDatei, systemfehler);
        std::optional<Schluesseldatei> gelesen;
        if (inhalt)
            gelesen = lesen(*inhalt);
        if (gelesen)
            return gelesen;
        // Content that was read but not understood, or that exceeds the limit, is damage. Of the
        // other errors only ENOENT leads on to new keys: overwriting a file that merely cannot be
        // read now would end its links.
        if (inhalt || systemfehler == EFBIG) {
            fehler = QStringLiteral("Die Schlüsseldatei %1 ist beschädigt; --neuer-schluessel legt eine neue an "
                                    "(bisherige Links gelten dann nicht mehr).")
                         .arg(bericht::InAnfuehrung(datei));
            return std::nullopt;
        }
        if (systemfehler != ENOENT) {
            fehler = QStringLiteral("Die Schlüsseldatei %1 lässt sich nicht lesen: %2.")
                         .arg(bericht::InAnfuehrung(datei), bericht::SystemfehlerText(systemfehler));
            return std::nullopt;
        }
    }
    Schluesseldatei neue{{base64url(Zufall(SammlungBytes)), Zufall(GeheimnisBytes)}, {}};
    if (!SchluesselSpeichern(ordner, neue, fehler))
        return std::nullopt;
    return neue;
}

bool SchluesselSpeichern(const QString& ordner, const Schluesseldatei& datei, QString& fehler)
{
    const QString name = SchluesselDatei(ordner);
    int systemfehler = 0;
    if (PrivatSchreiben(DateinameBytes(name), text(datei), systemfehler))
        return true;
    fehler = QStringLiteral("Die Schlüsseldatei %1 lässt sich nicht schreiben: %2.")
                 .arg(bericht::InAnfuehrung(name), bericht::SystemfehlerText(systemfehler));
    return false;
}

QByteArray DateiEintrag(const Schluessel& s, const QByteArray& datei)
{
    // The leading word keeps these inputs apart from those of FormularSchluessel, which uses the
    // same secret. The HMAC's 32 bytes are cut to the 16 that lesen demands.
    return hmac(s.geheimnis, "datei\n" + datei).left(EintragBytes);
}

QByteArray NeuerTeilnehmerSchluessel()
{
    return base64url(Zufall(TeilnehmerBytes));
}

QByteArray Zufall(int anzahl)
{
    QByteArray bytes(anzahl, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

bool GleichOhneZeitspur(const QByteArray& a, const QByteArray& b)
{
    // Both digests have 32 bytes whatever the inputs' lengths, so the loop needs no length check
    // and runs the same number of rounds, without stopping at the first difference.
    const QByteArray x = Fingerabdruck(a);
    const QByteArray y = Fingerabdruck(b);
    unsigned char unterschied = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        unterschied |= static_cast<unsigned char>(x[i] ^ y[i]);
    return unterschied == 0;
}

QByteArray FormularSchluessel(const Schluessel& s, const QByteArray& teilnehmer, int teil, int seite,
                              const QByteArray& satz)
{
    // The raw fingerprint may itself contain a line end, but its length is fixed and satz comes
    // last, so different values cannot run together into the same text.
    const QByteArray text = "formular\n" + teilnehmer + '\n' + QByteArray::number(teil) + '\n'
        + QByteArray::number(seite) + '\n' + satz;
    return base64url(hmac(s.geheimnis, text).left(TeilnehmerBytes));
}

QByteArray Fingerabdruck(const QByteArray& schluessel)
{
    return QCryptographicHash::hash(schluessel, QCryptographicHash::Sha256);
}

}  // namespace kelmo::sammlung
