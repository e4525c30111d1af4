// The statement page of part 1: statements 1 to 27.
#pragma once

#include "Aussagenseite.h"

namespace kelmo {

class Tkelmo1frm : public TAussagenSeite {
    Q_OBJECT
public:
    explicit Tkelmo1frm(QWidget* owner);
};

extern const TSeitenLage LageTeil1;

}  // namespace kelmo
