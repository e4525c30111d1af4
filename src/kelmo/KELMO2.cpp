/*
 * Lays out the second statement page with a table of its own; building, loading and storing stay
 * in the shared base class.
 */
#include "KELMO2.h"

namespace kelmo {

// Continuation and footer names use numbers the row text boxes leave free: TextName gives those 1,
// 2, 4, 5 and, from row 5 on, row + 2, so 7 to 29.
const TSeitenLage LageTeil2 = {
    2,
    "KELMO Selvaron Teil 2",
    808,
    763,
    QRect(648, 240, 121, 33),
    "Label30",
    QPoint(16, 715),
    {{
        {23, 388, 16, nullptr, {}},
        {47, 388, 16, nullptr, {}},
        {71, 473, 16, "Label6", {34, 87}},
        {111, 465, 18, nullptr, {}},
        {135, 465, 18, nullptr, {}},
        {159, 465, 18, "Label33", {34, 175}},
        {199, 465, 18, nullptr, {}},
        {223, 465, 18, nullptr, {}},
        {247, 465, 18, nullptr, {}},
        {271, 465, 18, nullptr, {}},
        {295, 465, 18, nullptr, {}},
        {319, 465, 18, nullptr, {}},
        {343, 465, 18, nullptr, {}},
        {367, 473, 18, nullptr, {}},
        {391, 465, 18, nullptr, {}},
        {415, 465, 18, nullptr, {}},
        {439, 465, 18, nullptr, {}},
        {463, 465, 18, nullptr, {}},
        {487, 465, 18, nullptr, {}},
        {511, 465, 18, nullptr, {}},
        {535, 465, 18, nullptr, {}},
        {558, 465, 18, nullptr, {}},
        {582, 473, 18, nullptr, {}},
        {606, 465, 18, nullptr, {}},
        {630, 465, 18, nullptr, {}},
        {654, 465, 18, nullptr, {}},
        {678, 465, 18, nullptr, {}},
    }},
};

// The 2 in the table's first field, not this class, makes the base load and store part 2's
// answers.
Tkelmo2frm::Tkelmo2frm(QWidget* owner) : TAussagenSeite(LageTeil2, owner) {}

}  // namespace kelmo
