// The statement page of part 2: statements 28 to 54.
#pragma once

#include "Aussagenseite.h"

namespace kelmo {

class Tkelmo2frm : public TAussagenSeite {
    Q_OBJECT
public:
    explicit Tkelmo2frm(QWidget* owner);
};

extern const TSeitenLage LageTeil2;

}  // namespace kelmo
