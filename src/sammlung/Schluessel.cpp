/*
 * Keeps the collection's two secrets in one small text file and derives the other keys from them.
 * SchluesselLaden returns the secrets found in the file, or draws new ones with Zufall and writes
 * them out before returning them, so a key that could not be stored is not used. The participant
 * and form keys are computed with HMAC-SHA256 when asked for and stored nowhere here; the same
 * input gives the same key again. The functions share no state and take no lock.
 */
#include "Schluessel.h"

#include "Meldungen.h"
#include "Dienst.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <cerrno>

namespace kelmo::sammlung {

namespace {

constexpr int SammlungBytes = 16;
constexpr int GeheimnisBytes = 32;
constexpr int TeilnehmerBytes = 16;
const char* const Kopfzeile = "KELMOSammlung 1";

QByteArray base64url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray hmac(const QByteArray& geheimnis, const QByteArray& text)
{
    return QMessageAuthenticationCode::hash(text, geheimnis, QCryptographicHash::Sha256);
}

// Accepts just what SchluesselLaden writes: the header line and two labelled base64url values. The
// trim takes off the last newline, which would otherwise give a fourth, empty part in the split.
std::optional<Schluessel> lesen(const std::string& inhalt)
{
    const QList<QByteArray> zeilen = QByteArray::fromStdString(inhalt).trimmed().split('\n');
    if (zeilen.size() != 3 || zeilen[0] != Kopfzeile || !zeilen[1].startsWith("sammlung ")
        || !zeilen[2].startsWith("geheimnis "))
        return std::nullopt;
    Schluessel s;
    // The offsets are the lengths of the labels with their space: 9 for "sammlung ", 10 for
    // "geheimnis ".
    s.sammlung = zeilen[1].mid(9);
    const auto geheim = QByteArray::fromBase64Encoding(zeilen[2].mid(10), QByteArray::Base64UrlEncoding
                                                                                 | QByteArray::AbortOnBase64DecodingErrors);
    const auto sammlung = QByteArray::fromBase64Encoding(s.sammlung, QByteArray::Base64UrlEncoding
                                                                         | QByteArray::AbortOnBase64DecodingErrors);
    // A value that was cut short can still decode, so the byte counts are checked as well.
    if (!geheim || !sammlung || geheim.decoded.size() != GeheimnisBytes || sammlung.decoded.size() != SammlungBytes)
        return std::nullopt;
    s.geheimnis = geheim.decoded;
    return s;
}

}  // namespace

QString SchluesselDatei(const QString& ordner)
{
    return QDir(ordner).filePath(QStringLiteral("KELMOSammlung.schluessel"));
}

std::optional<Schluessel> SchluesselLaden(const QString& ordner, bool neu, QString& fehler)
{
    const QString datei = SchluesselDatei(ordner);
    const std::string lokal = QFile::encodeName(datei).toStdString();
    int systemfehler = 0;
    if (!neu) {
        if (const auto inhalt = PrivatLesen(lokal, systemfehler)) {
            if (auto s = lesen(*inhalt))
                return s;
            fehler = QStringLiteral("Die Schlüsseldatei %1 ist beschädigt; --neuer-schluessel legt eine neue an "
                                    "(bisherige Links gelten dann nicht mehr).")
                         .arg(bericht::InAnfuehrung(datei));
            return std::nullopt;
        }
        // Only a file that does not exist leads on to a new key. After another error a key may
        // well be there, and replacing it would end the links given out so far.
        if (systemfehler != ENOENT) {
            fehler = QStringLiteral("Die Schlüsseldatei %1 lässt sich nicht lesen: %2.")
                         .arg(bericht::InAnfuehrung(datei), bericht::SystemfehlerText(systemfehler));
            return std::nullopt;
        }
    }
    Schluessel s{base64url(Zufall(SammlungBytes)), Zufall(GeheimnisBytes)};
    const std::string inhalt = std::string(Kopfzeile) + "\nsammlung " + s.sammlung.toStdString() + "\ngeheimnis "
        + base64url(s.geheimnis).toStdString() + "\n";
    if (!PrivatSchreiben(lokal, inhalt, systemfehler)) {
        fehler = QStringLiteral("Die Schlüsseldatei %1 lässt sich nicht schreiben: %2.")
                     .arg(bericht::InAnfuehrung(datei), bericht::SystemfehlerText(systemfehler));
        return std::nullopt;
    }
    return s;
}

QByteArray Zufall(int anzahl)
{
    QByteArray bytes(anzahl, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

bool GleichOhneZeitspur(const QByteArray& a, const QByteArray& b)
{
    // Both hashes have 32 bytes, so one loop fits values of any length; it collects the
    // differences without leaving early.
    const QByteArray x = Fingerabdruck(a);
    const QByteArray y = Fingerabdruck(b);
    unsigned char unterschied = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        unterschied |= static_cast<unsigned char>(x[i] ^ y[i]);
    return unterschied == 0;
}

QByteArray TeilnehmerSchluessel(const Schluessel& s, const QByteArray& datei)
{
    // The first line of the text, "teilnehmer" here and "formular" below, keeps the two kinds of
    // key apart. Of the 32 bytes the first 16 are kept, which gives 22 characters.
    return base64url(hmac(s.geheimnis, "teilnehmer\n" + datei).left(TeilnehmerBytes));
}

QByteArray FormularSchluessel(const Schluessel& s, const QByteArray& teilnehmer, int teil, int seite,
                              const QByteArray& satz)
{
    const QByteArray text = "formular\n" + teilnehmer + '\n' + QByteArray::number(teil) + '\n'
        + QByteArray::number(seite) + '\n' + satz;
    return base64url(hmac(s.geheimnis, text).left(TeilnehmerBytes));
}

QByteArray Fingerabdruck(const QByteArray& schluessel)
{
    return QCryptographicHash::hash(schluessel, QCryptographicHash::Sha256);
}

}  // namespace kelmo::sammlung
