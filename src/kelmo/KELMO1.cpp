/*
 * Supplies the window title and geometry of the part 1 page as one constant table and hands it to
 * the base class, whose constructor builds all the controls from it. Row order carries meaning:
 * entry k - 1 places the k-th statement of the part, so swapping two entries moves sentences and
 * answers, not just boxes.
 */
#include "KELMO1.h"

namespace kelmo {

// Rows follow at 24 pixels, at 40 where a continuation line lies between.
const TSeitenLage LageTeil1 = {
    1,
    "KELMO Selvaron Teil 1",
    808,
    797,
    QRect(648, 248, 121, 33),
    "Label3",
    QPoint(16, 744),
    {{
        {23, 388, 16, nullptr, {}},
        {47, 388, 16, nullptr, {}},
        {71, 388, 16, nullptr, {}},
        {95, 0, 16, "Label6", {16, 111}},
        {135, 465, 18, nullptr, {}},
        {159, 465, 18, nullptr, {}},
        {183, 465, 18, nullptr, {}},
        {207, 465, 18, nullptr, {}},
        {231, 465, 18, nullptr, {}},
        {255, 465, 18, nullptr, {}},
        {279, 465, 18, nullptr, {}},
        {303, 473, 18, nullptr, {}},
        {327, 465, 18, nullptr, {}},
        {351, 465, 18, nullptr, {}},
        {375, 465, 18, nullptr, {}},
        {399, 465, 18, "Label30", {34, 415}},
        {439, 465, 18, "Label31", {34, 455}},
        {479, 465, 18, nullptr, {}},
        {503, 465, 18, nullptr, {}},
        {527, 465, 18, nullptr, {}},
        {551, 465, 18, nullptr, {}},
        {574, 465, 18, nullptr, {}},
        {598, 465, 18, nullptr, {}},
        {622, 465, 18, nullptr, {}},
        {646, 465, 18, nullptr, {}},
        {670, 465, 18, nullptr, {}},
        {694, 465, 18, "Label32", {34, 711}},
    }},
};

// The base keeps a reference to the table, not a copy, so the table must outlive the page; at
// namespace scope it does.
Tkelmo1frm::Tkelmo1frm(QWidget* owner) : TAussagenSeite(LageTeil1, owner) {}

}  // namespace kelmo
