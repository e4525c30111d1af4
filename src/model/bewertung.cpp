#include "bewertung.h"

#include "kelmoGLOBAL.h"

namespace kelmo {

std::array<std::uint16_t, AnzahlBereiche> Summe{};

std::array<std::uint16_t, AnzahlBereiche> SummenVon(const TAntwortSatz& satz)
{
    std::array<std::uint16_t, AnzahlBereiche> summen{};
    for (int n = 1; n <= AnzahlAussagen; ++n) {
        const std::int32_t a = satz.Antwort[n - 1];
        if (a < 0)
            continue;
        auto& summe = summen[BereichVon(n) - 1];
        summe = static_cast<std::uint16_t>(summe + static_cast<std::uint32_t>(a) + 1u);
    }
    return summen;
}

double ProzentAus(std::uint16_t summe)
{
    return static_cast<double>(std::uint32_t{summe} * 100u / 30u);
}

void SummenBerechnen()
{
    Summe = SummenVon(Daten);
}

double BereichsProzent(int c)
{
    return ProzentAus(Summe[c - 1]);
}

std::int32_t AussageProzent(std::int32_t a)
{
    // Unsigned arithmetic wraps without undefined behaviour; the conversion
    // back to a signed value is two's complement since C++20.
    const std::uint32_t p = (static_cast<std::uint32_t>(a) + 1u) * 20u;
    return static_cast<std::int32_t>(p);
}

}  // namespace kelmo
