// File names between bytes and text, the same on every platform.
#include "Dateien.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace kelmo {

namespace {

// DateinameBytes writes this character for a surrogate that carries no byte; DateinameAusQt takes
// it as the mark of a path part whose bytes Qt could not show.
constexpr char32_t Ersatz = 0xFFFD;

// Does not check `c`, so the caller has to keep surrogates out. U+00FC takes the second branch and
// becomes 0xC3 0xBC.
void anhaengen(std::string& bytes, char32_t c)
{
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character of the valid UTF-8 sequence at `stelle` and its length, or
// a length of 0. Valid: the shortest form, no surrogate, at most U+10FFFF.
std::size_t zeichenBei(std::string_view bytes, std::size_t stelle, char32_t& c)
{
    const auto b = static_cast<unsigned char>(bytes[stelle]);
    std::size_t laenge = 0;
    char32_t kleinstes = 0;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, and 0xF5 upwards would pass
    // U+10FFFF, so neither starts a sequence.
    if (b >= 0xC2 && b <= 0xDF) {
        laenge = 2, c = b & 0x1F, kleinstes = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        laenge = 3, c = b & 0x0F, kleinstes = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        laenge = 4, c = b & 0x07, kleinstes = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - stelle < laenge)
        return 0;
    for (std::size_t k = 1; k < laenge; ++k) {
        const auto f = static_cast<unsigned char>(bytes[stelle + k]);
        if ((f & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (f & 0x3F);
    }
    // 0xE0 0x80 0xAF would give 0x2F, below the 0x800 that three bytes must reach. 0xED 0xB3 0xBC
    // would give U+DCFC, which DateinameBytes would turn into the single byte 0xFC.
    if (c < kleinstes || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return laenge;
}

}  // namespace

QString DateinameText(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char32_t c = b;
        const std::size_t laenge = b < 0x80 ? 1 : zeichenBei(bytes, i, c);
        // Only bytes from 0x80 up get here, so the result lies in U+DC80..U+DCFF. Just one byte is
        // consumed: in 0xC3 0x41 the first becomes U+DCC3 and the "A" is still read as itself.
        if (laenge == 0) {
            text += QChar(static_cast<char16_t>(0xDC00 + b));
            ++i;
            continue;
        }
        if (c > 0xFFFF) {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(static_cast<char16_t>(c));
        }
        i += laenge;
    }
    return text;
}

std::string DateinameBytes(const QString& name)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(name.size()));
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // Pairs must be tested before GetragenesByte: U+1F4FC is D83D DCFC, and its second half
        // alone would pass for the byte 0xFC.
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode())) {
            anhaengen(bytes, QChar::surrogateToUcs4(c, name[i + 1].unicode()));
            ++i;
        } else if (const int byte = GetragenesByte(c); byte >= 0) {
            bytes += static_cast<char>(byte);
        } else {
            anhaengen(bytes, QChar::isSurrogate(c) ? Ersatz : c);
        }
    }
    return bytes;
}

std::optional<QString> DateinameAusQt(const QString& name)
{
    const QChar ersatz{static_cast<char16_t>(Ersatz)};
    if (!name.contains(ersatz))
        return name;
    const QStringList teile = name.split(QLatin1Char('/'));
    QString weg;
    for (qsizetype i = 0; i < teile.size(); ++i) {
        QString teil = teile[i];
        if (teil.contains(ersatz)) {
            // An empty `weg` after the first part means that the name began with "/".
            const QString ordner = i == 0 ? QStringLiteral(".") : weg.isEmpty() ? QStringLiteral("/") : weg;
            int fehler = 0;
            int gefunden = 0;
            for (const std::string& eintrag : OrdnerInhalt(DateinameBytes(ordner), fehler)) {
                // Compared with `teile[i]` because `teil` is overwritten by the first match, and a
                // second one must still be noticed.
                if (QFile::decodeName(QByteArray::fromStdString(eintrag)) != teile[i])
                    continue;
                if (++gefunden > 1)
                    return std::nullopt;
                teil = DateinameText(eintrag);
            }
        }
        // Later parts are looked up under the name found here, not under the one Qt gave.
        weg += (i == 0 ? QString() : QStringLiteral("/")) + teil;
    }
    return weg;
}

}  // namespace kelmo
